#pragma once

#include <span>
#include <string>

#include "core/Surface.hpp"
#include "extras/format/TextScrollScript.hpp"

namespace varnok {

class GlyphSource;

// Lines of text one under the other at a fixed pitch, as the scrolls show
// them: line i's top at leadRows + pitch * i of the text, its pen at x 0.
struct TextRowsLayout {
    int pitch = 0;
    int fontHeight = 0;
    int leadRows = 0;  // empty rows above the first line
    int left = 0;      // the text's x 0 on the frame
};

// Draws into `frame` (cleared to black first) the rows of the text from
// `offset` on, in white: only the lines that reach the frame are drawn, so a
// long text costs no more than a frame of it.
void DrawTextRows(GlyphSource& face, std::span<const std::string> lines,
                  const TextRowsLayout& layout, int offset, Surface& frame);

}  // namespace varnok
