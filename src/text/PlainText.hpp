#pragma once

#include <cstdint>
#include <string_view>

#include "core/Surface.hpp"

namespace varnok {

class GlyphSource;

// Shift-JIS text in a face's own glyphs, blended by their coverage without a
// shadow (ruby, the completion count, the credits): the top of the text at y,
// the pen from x. Returns the width drawn. The colour is a Windows colour
// value (red in the low byte).
int DrawPlainText(GlyphSource& glyphs, Surface& target, int x, int y, std::string_view text,
                  int pixelSize, std::uint32_t colour);
int PlainTextWidth(GlyphSource& glyphs, std::string_view text, int pixelSize);

}  // namespace varnok
