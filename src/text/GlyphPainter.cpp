/*
 * Turns a character code into a coverage cell and a soft shadow cell, then blends both into a
 * surface. RenderGlyph fills the two work cells from the cache or the glyph source, and BlendGlyph
 * draws whatever they hold at that time. The font size and text colour therefore have to be set
 * beforehand: the size before RenderGlyph, the colour before BlendGlyph.
 */
#include "text/GlyphPainter.hpp"

#include <algorithm>
#include <cstring>

#include "graphics/kernels/Kernels.hpp"
#include "text/GlyphSource.hpp"

namespace varnok {

namespace {

constexpr std::size_t kCellRowBytes = kCellWidth * 3;
// A row is 32 * 3 = 96 bytes, which makes exactly 12 groups of eight.
constexpr std::size_t kCellRowGroups = kCellRowBytes / 8;

// One cell row blended into a target row at pixel x with the masked-blend
// byte rule. Inside the target the row kernel does it; at an edge the same
// rule runs group by group (groups counted from the cell's first byte, a
// group with an all-zero mask left alone) on the bytes that fall inside.
void BlendCellRow(std::uint8_t* targetRow, int targetWidth, int x, const std::uint8_t* colour,
                  const std::uint8_t* mask) {
    if (x >= 0 && x + kCellWidth <= targetWidth) {
        std::uint8_t* at = targetRow + static_cast<std::size_t>(x) * 3;
        kernels::MaskedBlendRow(at, colour, kCellRowGroups, mask, at);
        return;
    }
    // Signed offsets let the cell start left of the target. With x = -1, first is -3: cell bytes 0
    // to 2 are dropped and byte 3 lands on target byte 0.
    const long first = static_cast<long>(x) * 3;
    const long limit = static_cast<long>(targetWidth) * 3;
    for (std::size_t group = 0; group < kCellRowGroups; ++group) {
        const std::uint8_t* m = mask + group * 8;
        // Skipping is not just for speed. The shift by 8 divides by 256 while the weights add up
        // to 255, so a zero mask still darkens: 200 * 255 >> 8 is 199.
        if (std::all_of(m, m + 8, [](std::uint8_t b) { return b == 0; })) continue;
        for (std::size_t i = 0; i < 8; ++i) {
            const long at = first + static_cast<long>(group * 8 + i);
            if (at < 0 || at >= limit) continue;
            const int base = targetRow[at];
            const int ink = colour[group * 8 + i];
            targetRow[at] = static_cast<std::uint8_t>((base * (255 - m[i]) + ink * m[i]) >> 8);
        }
    }
}

void CellToSurface(const GlyphCell& cell, Surface& surface) {
    for (int y = 0; y < kCellHeight; ++y) {
        std::uint8_t* row = surface.Row(y);
        for (int x = 0; x < kCellWidth; ++x) {
            const std::uint8_t value = cell[static_cast<std::size_t>(y * kCellWidth + x)];
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = value;
        }
    }
}

}  // namespace

GlyphPainter::GlyphPainter(GlyphSource& source) : source_(source) {
    black_.Fill(0, 0, 0);
    coverage.Fill(0, 0, 0);
    shadow.Fill(0, 0, 0);
}

bool GlyphPainter::SelectFace(std::string_view sjisFaceName, bool bold) {
    return source_.SelectFace(sjisFaceName, bold);
}

// Neither this nor SelectFace empties the cache. A cached code keeps the face and size it was
// rendered with until the cache is cleared, as PrecacheGlyphs does.
void GlyphPainter::SetFontSize(int pixelSize) {
    fontSize_ = pixelSize;
    ascent_ = source_.Ascent(pixelSize);
}

bool GlyphPainter::RenderFromSource(std::uint32_t code, GlyphCell& cell) {
    GlyphBitmap bitmap;
    if (!source_.Render(code, fontSize_, bitmap)) return false;
    // A glyph that would not fit the cell's bytes is not drawn at all.
    if (bitmap.ByteSize() >= kCellBytes) return false;
    cell.fill(0);
    for (int j = 0; j < bitmap.rows; ++j) {
        // The baseline lies 2 + ascent_ rows down the cell, and originY counts upwards from it.
        // With an ascent of 16 and an originY of 14, the bitmap's top row lands on cell row 4.
        const int row = 2 + ascent_ - bitmap.originY + j;
        if (row < 0 || row >= kCellHeight) continue;
        for (int k = 0; k < bitmap.width; ++k) {
            const int column = bitmap.originX + k;
            if (column < 0 || column >= kCellWidth) continue;
            // Any ink at all is lifted well above zero: level 1 becomes 93, level 55 reaches 255,
            // and higher levels are clamped there. Level 0 stays empty.
            const int v = bitmap.levels[static_cast<std::size_t>(j * bitmap.pitch + k)];
            cell[static_cast<std::size_t>(row * kCellWidth + column)] =
                v == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, 3 * v + 90));
        }
    }
    return true;
}

void GlyphPainter::RenderGlyph(std::uint32_t code) {
    // A cached character keeps its shadow too: drawing it again is two copies.
    if (const PreparedGlyph* cached = cache.Find(code)) {
        std::copy(cached->coverage.begin(), cached->coverage.end(), coverage.Bytes().begin());
        std::copy(cached->shadow.begin(), cached->shadow.end(), shadow.Bytes().begin());
        return;
    }
    coverage.Fill(0, 0, 0);
    shadow.Fill(0, 0, 0);
    GlyphCell cell;
    // On failure both work cells stay blank from the fills above. Nothing is cached, so the next
    // call asks the source again.
    if (!RenderFromSource(code, cell)) return;
    CellToSurface(cell, coverage);
    // The shadow: the mean of the four neighbours, one row lower.
    GlyphCell soft{};
    // These bounds keep all four neighbour reads inside the 32 x 35 cell, and the row written, j +
    // 1, ends at 34, the last one. A lone pixel of 200 spreads as 50 to each of four shadow
    // pixels.
    for (int j = 1; j <= 33; ++j)
        for (int k = 1; k <= 30; ++k) {
            const auto at = [&cell](int row, int column) {
                return static_cast<int>(cell[static_cast<std::size_t>(row * kCellWidth + column)]);
            };
            soft[static_cast<std::size_t>((j + 1) * kCellWidth + k)] = static_cast<std::uint8_t>(
                (at(j - 1, k) + at(j, k - 1) + at(j, k + 1) + at(j + 1, k)) / 4);
        }
    CellToSurface(soft, shadow);
    // The result can be ignored: with a full cache the work cells still hold this glyph, and only
    // the reuse is lost.
    cache.Add(code, coverage.Bytes(), shadow.Bytes());
}

// The shadow pass covers the whole cell before the character pass starts, so no shadow falls on
// the character's own ink. Rows outside the target are skipped here, while BlendCellRow clips the
// columns.
void GlyphPainter::BlendGlyph(Surface& target, int x, int y) const {
    const int width = target.Width();
    for (int j = 0; j < kCellHeight; ++j) {
        if (y + j < 0 || y + j >= target.Height()) continue;
        BlendCellRow(target.Row(y + j), width, x + 1, black_.Row(j), shadow.Row(j));
    }
    for (int j = 0; j < kCellHeight; ++j) {
        if (y + j < 0 || y + j >= target.Height()) continue;
        BlendCellRow(target.Row(y + j), width, x, colour_.Row(j), coverage.Row(j));
    }
}

void GlyphPainter::FillTextColour(std::uint32_t rgb) {
    if (rgb == filledColour_) return;
    filledColour_ = rgb;
    // Fill takes blue, green, red. Red sits in the low byte, so 0x0000FF becomes Fill(0, 0, 255).
    colour_.Fill(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                 static_cast<std::uint8_t>(rgb));
}

// Select the face and size first, because the cells cached here are kept as rendered. The lists
// come to 194 codes, well within the cache's 1000 entries. The work cells are overwritten on the
// way and end up holding the last code.
void GlyphPainter::PrecacheGlyphs() {
    cache.Clear();
    const auto render = [this](std::uint32_t code) { RenderGlyph(code); };
    for (std::uint32_t code = 0x829F; code <= 0x82F1; ++code)
        render(code);  // hiragana
    for (std::uint32_t code = 0x8340; code <= 0x8396; ++code)
        render(code);  // katakana
    for (std::uint32_t code = 0x824F; code <= 0x8258; ++code)
        render(code);  // full-width digits
    // 　「」（）…。、・！？日『』
    for (std::uint32_t code : {0x8140, 0x8175, 0x8176, 0x8169, 0x816A, 0x8163, 0x8142, 0x8141,
                               0x8145, 0x8149, 0x8148, 0x93FA, 0x8177, 0x8178})
        render(code);
}

}  // namespace varnok
