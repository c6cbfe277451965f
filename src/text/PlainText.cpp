/*
 * Draws and measures text one glyph at a time, mixing the ink into a surface of three bytes per
 * pixel by each glyph's coverage. Both functions walk the text through ForEachCode, so they split
 * it into the same characters.
 */
#include "text/PlainText.hpp"

#include <algorithm>

#include "core/ShiftJis.hpp"
#include "text/GlyphPainter.hpp"
#include "text/GlyphSource.hpp"

namespace varnok {

namespace {

// Calls `f` with the code of each character of a Shift-JIS text.
template <class F>
void ForEachCode(std::string_view text, F f) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // A lead byte at the very end has no partner and is passed on alone, so the index never
        // runs past the text.
        const bool twoBytes = sjis::IsLeadByte(lead) && i + 1 < text.size();
        f(twoBytes ? CharacterCode(lead, static_cast<std::uint8_t>(text[i + 1])) : lead);
        i += twoBytes ? 2 : 1;
    }
}

}  // namespace

int DrawPlainText(GlyphSource& glyphs, Surface& target, int x, int y, std::string_view text,
                  int pixelSize, std::uint32_t colour) {
    const int ascent = glyphs.Ascent(pixelSize);
    // Bytes in blue, green, red order: the colour 0x00FFFF becomes 0, 255, 255, which is yellow.
    const std::uint8_t ink[3] = {static_cast<std::uint8_t>(colour >> 16),
                                 static_cast<std::uint8_t>(colour >> 8),
                                 static_cast<std::uint8_t>(colour)};
    GlyphBitmap bitmap;
    int pen = x;
    ForEachCode(text, [&](std::uint32_t code) {
        // One glyph load gives both the picture and the advance; a character
        // without an outline still moves the pen.
        if (!glyphs.Render(code, pixelSize, bitmap)) {
            pen += glyphs.Advance(code, pixelSize);
            return;
        }
        for (int j = 0; j < bitmap.rows; ++j) {
            // The baseline lies `ascent` below y and the bitmap starts originY above it, so glyphs
            // of different heights line up.
            const int ty = y + ascent - bitmap.originY + j;
            if (ty < 0 || ty >= target.Height()) continue;
            for (int k = 0; k < bitmap.width; ++k) {
                const int tx = pen + bitmap.originX + k;
                // Pixels outside the target are skipped, but the pen still moves, so the returned
                // width includes clipped text.
                if (tx < 0 || tx >= target.Width()) continue;
                const int level = bitmap.levels[static_cast<std::size_t>(j * bitmap.pitch + k)];
                if (level == 0) continue;
                // Ink is full from level 64 up; level 32 gives 128, about half.
                const int alpha = std::min(255, level * 4);
                std::uint8_t* p = target.Row(ty) + tx * 3;
                for (int channel = 0; channel < 3; ++channel)
                    p[channel] = static_cast<std::uint8_t>(
                        (p[channel] * (255 - alpha) + ink[channel] * alpha) / 255);
            }
        }
        pen += bitmap.advance;
    });
    return pen - x;
}

int PlainTextWidth(GlyphSource& glyphs, std::string_view text, int pixelSize) {
    int width = 0;
    ForEachCode(text, [&](std::uint32_t code) { width += glyphs.Advance(code, pixelSize); });
    return width;
}

}  // namespace varnok
