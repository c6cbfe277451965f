#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FixedText.hpp"
#include "core/Surface.hpp"

namespace varnok {

constexpr int kClickMapAreaLimit = 32;

// What an area of a click map is made of.
enum class ClickAreaKind : std::uint8_t {
    Colour,      // "$rgb": the pixels of the parts sheet whose high nibbles match
    Rectangle,   // a plain rectangle with its label
    Star,        // "*": a rectangle highlighted from the same place of the parts sheet
    Hash,        // "#": a rectangle highlighted from another place of the parts sheet
    Unreadable,  // its numbers did not read: it never matches
};

// One area of a "map" section, in screen coordinates.
struct ClickArea {
    ClickAreaKind kind = ClickAreaKind::Unreadable;
    FixedText<65> label;          // the text before the first ",", at most 64 bytes
    std::uint32_t colourKey = 0;  // Colour: red, green, blue high nibbles as 0xR0G0B0
    int cursor = 0;               // Colour: the cursor number shown over it
    int left = 0, top = 0, right = 0, bottom = 0;
    Rect source;        // Hash: the part of the parts sheet drawn when highlighted
    Point destination;  // Hash: where it is drawn
};

struct ClickMapSection {
    std::vector<ClickArea> areas;  // at most kClickMapAreaLimit
    // What did not read, for the game maker: one line each.
    std::vector<std::string> problems;
};

// The section ":" + `name` of the "map" data script (NUL-separated Shift-JIS
// lines): the first ":" followed by the name, compared without regard to
// case over the name's length; its next line is the area count and the lines
// after it the areas. nullopt when there is no such section.
std::optional<ClickMapSection> ParseClickMapSection(std::span<const std::uint8_t> script,
                                                    std::string_view name);

// The colour key of a parts-sheet pixel (blue, green, red bytes).
constexpr std::uint32_t ClickMapPixelKey(const std::uint8_t* bgr) {
    return (static_cast<std::uint32_t>(bgr[0]) | static_cast<std::uint32_t>(bgr[1]) << 8 |
            static_cast<std::uint32_t>(bgr[2]) << 16) &
           0xF0F0F0u;
}

}  // namespace varnok
