#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnok {

// A picture a script line or a text tag asks to show: "NAME rest", where the
// name ends at a blank, a comma, "]" or the line's end; in the rest, runs of
// digits give the transition (the last run wins) and, for gra and grb, "L"
// or "R" a side.
struct PictureRequest {
    std::string name;
    int transition = -1;  // none given: treated as kind 1
    char side = 0;        // 'L' or 'R' for gra and grb
};

PictureRequest ParsePictureRequest(std::string_view args, bool withSide);

// Which sprites a clrb removes.
enum class SpriteSide : std::uint8_t { All, Left, Right };

// "N" (the transition) with "L" or "R" last for one side only.
struct SpriteRemoval {
    SpriteSide side = SpriteSide::All;
    int transition = 0;
};
SpriteRemoval ParseSpriteRemoval(std::string_view args);

}  // namespace varnok
