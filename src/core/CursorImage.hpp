#pragma once

#include <cstdint>
#include <vector>

namespace varnok {

// Windows icon and cursor pictures are at most this wide and tall (their
// directory stores sizes in one byte, 0 meaning 256).
inline constexpr int kMaxCursorSide = 256;

// One cursor picture as RGBA: rows top-down, four bytes a pixel in red,
// green, blue, alpha order, with the point that marks the mouse position.
// The cursor readers make it and the platform shows it.
struct CursorImage {
    int width = 0, height = 0;
    int hotspotX = 0, hotspotY = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const CursorImage&) const = default;
};

}  // namespace varnok
