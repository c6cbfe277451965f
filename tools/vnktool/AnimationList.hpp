#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/format/AnimationEntry.hpp"

namespace varnok::vnktool {

// The text file `anim decode` writes beside the frames and `anim encode`
// reads: one line per header field and per frame, "#" starting a comment.
//
//   period 100
//   width 400                      (optional for encode: the first picture's)
//   height 300
//   sound sound.wady               (or no sound line)
//   frame key 0 0 frame000.png     kind, x, y, picture ("-" for none)
//
// Kinds are key, partial, catch-up or a number; file names are one word,
// relative to the list's folder. Where the data lay in the entry is written
// as comments and not read back.
struct AnimationListing {
    struct Frame {
        AnimationFrameKind kind = AnimationFrameKind::Key;
        std::int16_t x = 0, y = 0;
        std::string file;  // empty: no picture
        std::uint32_t size = 0, offset = 0;
    };
    struct Sound {
        std::string file;
        std::uint32_t size = 0, offset = 0;
    };
    std::string source;          // the entry's file name, for the opening comment
    std::size_t entryBytes = 0;  // likewise
    std::uint32_t periodMs = 0;
    std::optional<std::uint32_t> width, height;
    std::optional<Sound> sound;
    std::vector<Frame> frames;
};

std::string FormatAnimationList(const AnimationListing& listing);

// Fails with "line N: what is wrong" in `error`.
std::optional<AnimationListing> ParseAnimationList(std::string_view text, std::string* error);

}  // namespace varnok::vnktool
