#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace varnok {

// One character's outline as grey levels 0 (no ink) to 64 (full ink), rows
// top-down and padded to a multiple of 4 bytes, with the position of its top
// left corner relative to the pen on the baseline (y upwards).
struct GlyphBitmap {
    int width = 0, rows = 0, pitch = 0;
    int originX = 0, originY = 0;
    int advance = 0;                   // how far the pen moves after it
    std::vector<std::uint8_t> levels;  // pitch * rows bytes

    std::size_t ByteSize() const { return static_cast<std::size_t>(pitch) * rows; }
};

// Where character outlines come from. Characters are Shift-JIS codes: a
// two-byte character is lead * 256 + trail, a single byte is its own code.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;

    // Chooses the face by the name the settings give (Shift-JIS) and the
    // weight. False when no usable face was found at all.
    virtual bool SelectFace(std::string_view sjisFaceName, bool bold) = 0;
    // The font's ascent above the baseline at an em of `pixelSize` pixels.
    virtual int Ascent(int pixelSize) = 0;
    // The outline of `code` at an em of `pixelSize` pixels. A code with no
    // character behind it renders as an empty bitmap; false only when the
    // outline cannot be had.
    virtual bool Render(std::uint32_t code, int pixelSize, GlyphBitmap& out) = 0;
    // How far the pen moves after `code`, in pixels.
    virtual int Advance(std::uint32_t code, int pixelSize) = 0;
};

}  // namespace varnok
