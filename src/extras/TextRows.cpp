#include "extras/TextRows.hpp"

#include <algorithm>

#include "text/PlainText.hpp"

namespace varnok {

void DrawTextRows(GlyphSource& face, std::span<const std::string> lines,
                  const TextRowsLayout& layout, int offset, Surface& frame) {
    frame.Fill(0, 0, 0);
    if (layout.pitch <= 0 || lines.empty()) return;
    const int count = static_cast<int>(lines.size());
    // A glyph may reach a little past its line's band: one line more on
    // either side keeps the overlaps as a whole text drawn at once has them.
    const int top = offset - layout.leadRows;
    const int first = std::clamp(top / layout.pitch - 1, 0, count);
    const int last = std::clamp((top + frame.Height()) / layout.pitch + 2, 0, count);
    for (int i = first; i < last; ++i)
        DrawPlainText(face, frame, layout.left, layout.leadRows + layout.pitch * i - offset,
                      lines[static_cast<std::size_t>(i)], layout.fontHeight, 0xFFFFFF);
}

}  // namespace varnok
