/*
 * Feeds small click map scripts to ParseClickMapSection and checks the areas and problems it
 * returns. A section is a ":" line with its name, a line with the number of areas, then one line
 * per area whose first character tells its kind. Input that can't be read shows up as Unreadable
 * areas and entries in problems, while a name that isn't found gives no section at all.
 */
#include <gtest/gtest.h>

#include "core/ShiftJis.hpp"
#include "script/format/ClickMapScript.hpp"

namespace varnok {
namespace {

// NUL-separated Shift-JIS lines, as the data buffer holds them.
std::vector<std::uint8_t> DataScript(const std::string& utf8) {
    // A text without a final line break gives bytes without a closing NUL, which the ":town" case
    // below relies on.
    std::vector<std::uint8_t> bytes;
    const std::string text = *sjis::FromUtf8(utf8);
    for (const char c : text)
        bytes.push_back(c == '\n' ? 0 : static_cast<std::uint8_t>(c));
    return bytes;
}

TEST(ClickMapScript, ReadsEachKindOfArea) {
    const auto bytes = DataScript(
        ":first\n1\nx,0,0,1,1\n"
        ":Town\n5\n"
        "港,300,200,100,100\n"
        "*灯台,1,2,3,4\n"
        "#鐘,10,20,30,40,500,510,520,530\n"
        "#旗,10,20,30,40,500,510,520,530,7,8\n"
        "$A5c,3\n");
    // The name matches ":Town" without regard to case, and the ":first" section before it is
    // passed over.
    const auto section = ParseClickMapSection(bytes, "TOWN");
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->problems.empty());
    ASSERT_EQ(section->areas.size(), 5u);
    const ClickArea& harbour = section->areas[0];
    EXPECT_EQ(harbour.kind, ClickAreaKind::Rectangle);
    EXPECT_EQ(sjis::ToUtf8(harbour.label.View()), "港");
    // The corners may come in either order: 300 and 100 are sorted into left 100 and right 300,
    // 200 and 100 into top 100 and bottom 200.
    EXPECT_EQ(harbour.left, 100);
    EXPECT_EQ(harbour.right, 300);
    EXPECT_EQ(harbour.top, 100);
    EXPECT_EQ(harbour.bottom, 200);
    EXPECT_EQ(section->areas[1].kind, ClickAreaKind::Star);
    const ClickArea& bell = section->areas[2];
    EXPECT_EQ(bell.kind, ClickAreaKind::Hash);
    EXPECT_EQ(bell.source.x, 500);
    // The second four numbers are the source's corners, so the width is 520 - 500 = 20.
    EXPECT_EQ(bell.source.width, 20);
    EXPECT_EQ(bell.destination.x, 500) << "by default the source's place";
    EXPECT_EQ(bell.destination.y, 510);
    EXPECT_EQ(section->areas[3].destination.x, 7);
    EXPECT_EQ(section->areas[3].destination.y, 8);
    const ClickArea& colour = section->areas[4];
    EXPECT_EQ(colour.kind, ClickAreaKind::Colour);
    // Each hex digit, in either case, becomes the high half of one colour byte: A, 5, c give A0,
    // 50, C0.
    EXPECT_EQ(colour.colourKey, 0xA050C0u);
    EXPECT_EQ(colour.cursor, 3);
    const std::uint8_t pixel[3] = {0xC7, 0x5F, 0xAB};  // blue, green, red
    // The pixel loses the low half of each byte, so red AB, green 5F and blue C7 become A0, 50 and
    // C0 and match the key.
    EXPECT_EQ(ClickMapPixelKey(pixel), colour.colourKey);
}

TEST(ClickMapScript, AMissingSectionIsNoneAndBadAreasAreReported) {
    // The x line has two numbers instead of four, "zz0" isn't hexadecimal, and the # line lacks
    // its source corners.
    const auto bytes = DataScript(":town\n40\nx,1,2\n$zz0,1\n#y,1,2,3,4\n");
    EXPECT_FALSE(ParseClickMapSection(bytes, "harbour"));
    EXPECT_FALSE(ParseClickMapSection(bytes, ""));
    const auto section = ParseClickMapSection(bytes, "town");
    ASSERT_TRUE(section);
    ASSERT_EQ(section->areas.size(), 3u) << "the section ends after three lines";
    for (const ClickArea& area : section->areas)
        EXPECT_EQ(area.kind, ClickAreaKind::Unreadable);
    // The cap of 32, three unreadable areas and the early end.
    EXPECT_EQ(section->problems.size(), 5u);
    // A name with no count line after it still gives a section, just one without areas.
    EXPECT_FALSE(ParseClickMapSection(DataScript(":town"), "town")->areas.size());
    EXPECT_EQ(ParseClickMapSection(DataScript(":town\nmany\n"), "town")->problems.size(), 1u);
}

TEST(ClickMapScript, HugeCoordinatesAreHeldInRange) {
    const auto section =
        ParseClickMapSection(DataScript(":a\n1\nx,-99999999999,0,99999999999,10\n"), "a");
    // Both numbers are too big for 32 bits as well, so they have to be limited while or before
    // they are narrowed to the 16-bit range.
    ASSERT_TRUE(section);
    EXPECT_EQ(section->areas[0].left, -32768);
    EXPECT_EQ(section->areas[0].right, 32767);
}

}  // namespace
}  // namespace varnok
