#include <gtest/gtest.h>

#include <string>

#include "core/Diagnostics.hpp"
#include "text/FontGlyphSource.hpp"
#include "text/GlyphPainter.hpp"
#include "text/format/Kinsoku.hpp"

namespace varnok {
namespace {

// A glyph source that draws every character as the same small bitmap.
class FakeGlyphs : public GlyphSource {
  public:
    GlyphBitmap bitmap;
    int ascent = 15;
    int renders = 0;
    bool SelectFace(std::string_view, bool) override { return true; }
    int Ascent(int) override { return ascent; }
    bool Render(std::uint32_t, int, GlyphBitmap& out) override {
        ++renders;
        out = bitmap;
        return true;
    }
    int Advance(std::uint32_t, int) override { return 10; }
};

GlyphBitmap Bitmap(int width, int rows, int originX, int originY, std::uint8_t level) {
    GlyphBitmap b;
    b.width = width;
    b.rows = rows;
    b.pitch = (width + 3) & ~3;
    b.originX = originX;
    b.originY = originY;
    b.levels.assign(b.ByteSize(), level);
    return b;
}

TEST(RenderGlyph, PlacesTheBitmapByAscentAndOriginWithBoostedCoverage) {
    FakeGlyphs source;
    source.bitmap = Bitmap(2, 2, 5, 10, 10);
    source.bitmap.levels[1] = 0;   // (row 0, column 1) stays empty
    source.bitmap.levels[4] = 60;  // (row 1, column 0): 3 * 60 + 90 is capped
    GlyphPainter painter(source);
    painter.SetFontSize(19);
    painter.RenderGlyph(0x82A0);
    // Row 2 + ascent - originY = 7, column originX = 5.
    EXPECT_EQ(painter.coverage.Row(7)[5 * 3], 120);
    EXPECT_EQ(painter.coverage.Row(7)[6 * 3], 0);
    EXPECT_EQ(painter.coverage.Row(8)[5 * 3], 255);
    EXPECT_EQ(painter.coverage.Row(8)[6 * 3 + 2], 120);  // grey in all three channels
    EXPECT_EQ(painter.coverage.Row(6)[5 * 3], 0);
    // The shadow at (j + 1, k) is the mean of the four neighbours of (j, k):
    // around (8, 4) only (8, 5) has ink.
    EXPECT_EQ(painter.shadow.Row(9)[4 * 3], 255 / 4);
    EXPECT_EQ(painter.shadow.Row(8)[6 * 3], (0 + 120 + 0 + 120) / 4);
}

TEST(RenderGlyph, ATooLargeBitmapDrawsNothingAndIsNotCached) {
    FakeGlyphs source;
    source.bitmap = Bitmap(32, 35, 0, 0, 64);  // 1120 bytes
    GlyphPainter painter(source);
    painter.RenderGlyph(0x8250);
    EXPECT_EQ(painter.cache.Size(), 0u);
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth * 3; ++x)
            ASSERT_EQ(painter.coverage.Row(y)[x], 0);
}

TEST(GlyphCache, RendersEachCodeOnceAndStopsGrowingAtAThousand) {
    FakeGlyphs source;
    source.bitmap = Bitmap(1, 1, 0, 0, 64);
    GlyphPainter painter(source);
    painter.PrecacheGlyphs();
    EXPECT_EQ(painter.cache.Size(), 194u);
    const int afterPrecache = source.renders;
    painter.RenderGlyph(0x82A0);  // あ is among them
    EXPECT_EQ(source.renders, afterPrecache);
    for (std::uint32_t code = 0x8800; painter.cache.Size() < kGlyphCacheCapacity; ++code)
        painter.RenderGlyph(code);
    const int full = source.renders;
    painter.RenderGlyph(0x9999);
    painter.RenderGlyph(0x9999);
    EXPECT_EQ(source.renders, full + 2);  // drawn each time, never stored
    EXPECT_EQ(painter.cache.Size(), kGlyphCacheCapacity);
}

TEST(BlendGlyph, ShadowFallsRightAndDownAndEdgesClipWithoutSpilling) {
    FakeGlyphs source;
    source.ascent = 0;
    source.bitmap = Bitmap(1, 1, 3, -2, 64);  // one pixel at cell (4, 3)
    GlyphPainter painter(source);
    painter.FillTextColour(0x0000FF);  // red
    painter.RenderGlyph(0x41);
    Surface target(40, 40);
    target.Fill(200, 200, 200);
    painter.BlendGlyph(target, 0, 0);
    const std::uint8_t* ink = target.Row(4) + 3 * 3;
    EXPECT_EQ(ink[2], (200 * 0 + 255 * 255) >> 8);  // full coverage: red
    EXPECT_EQ(ink[0], 0);
    // Shadow of weight 255 / 4 one pixel right of the ink's neighbours.
    EXPECT_EQ(target.Row(6)[4 * 3], (200 * (255 - 63)) >> 8);

    // Cells hanging over every edge draw only what lies inside.
    for (const auto& [x, y] : {std::pair{-30, -30}, std::pair{30, 30}, std::pair{39, 0}})
        painter.BlendGlyph(target, x, y);
}

TEST(Kinsoku, ThirtyThreeCodesAndNoSingleBytes) {
    int count = 0;
    for (std::uint32_t code = 0; code < 0x10000; ++code)
        count += IsKinsoku(code) ? 1 : 0;
    EXPECT_EQ(count, 33);
    EXPECT_TRUE(IsKinsoku(0x8142));   // 。
    EXPECT_FALSE(IsKinsoku(0x82A0));  // あ
    EXPECT_FALSE(IsKinsoku('.'));
}

TEST(FontGlyphSource, WindowsFaceNamesFindJapaneseFacesOfTheirKind) {
    CollectingDiagnostics diagnostics;
    FontGlyphSource source(diagnostics);
    ASSERT_TRUE(source.SelectFace("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", false));
    EXPECT_NE(source.PrimaryFile().find("gothic"), std::string::npos) << source.PrimaryFile();
    GlyphBitmap a;
    ASSERT_TRUE(source.Render(0x82A0, 19, a));  // あ
    EXPECT_GT(a.width, 8);
    EXPECT_EQ(a.pitch % 4, 0);
    EXPECT_GT(source.Ascent(19), 10);

    ASSERT_TRUE(source.SelectFace("\x82\x6c\x82\x72 \x96\xbe\x92\xa9", false));  // ＭＳ 明朝
    EXPECT_NE(source.PrimaryFile().find("mincho"), std::string::npos) << source.PrimaryFile();

    ASSERT_TRUE(source.SelectFace("DejaVu Sans", false));  // no Japanese: the fallback draws
    GlyphBitmap kana;
    ASSERT_TRUE(source.Render(0x82A0, 19, kana));
    EXPECT_GT(kana.width, 8);
}

}  // namespace
}  // namespace varnok
