/*
 * Runs one small flashback script through the parser and checks what the rest builds on it: the
 * chapter names, the scenes an entered script marks and the places of a chapter's scene list. The
 * entry number ties these together. The parser hands it out, ScenesToMark returns it and
 * LayOutSceneList passes it to its seen test, so a change that shifts the numbers breaks marking
 * and layout as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "extras/format/DataScriptText.hpp"
#include "extras/format/FlashbackScript.hpp"

namespace varnok {
namespace {

using test::DataScriptBytes;

// Entries from ":ch1_a" on: 0 :CH1_A, 1 *Rainy days, 2 Morning, 3 Noon, 4 *,
// 5 Evening, 6 :CH1_B, 7 Night, 8 *Sea, 9 Shore, 10 :END.
const char* const kFlashback =
    "; before the settings\n:setting\nch1_a, ch1_b\n\nch2\n"
    ":ch1_a\n*Rainy days\nMorning,s_rain1\nNoon, s_rain2 \n*\nEvening,s_rain3\n"
    ":ch1_b\nNight,s_night\n*Sea\nShore,s_sea\n:END\nafter,s_after\n";

FlashbackScript Parsed() {
    return ParseFlashbackScript(DataScriptBytes(kFlashback));
}

TEST(FlashbackScript, ReadsChaptersAndNumbersEveryLineFromTheFirstPage) {
    const FlashbackScript f = Parsed();
    // Each line of names under the settings is one chapter; the blank line between them adds none.
    EXPECT_EQ(f.chapters, (std::vector<std::vector<std::string>>{{"CH1_A", "CH1_B"}, {"CH2"}}));
    ASSERT_EQ(f.entries.size(), 11u);
    EXPECT_EQ(f.entries[0].kind, FlashbackLine::Section);
    EXPECT_EQ(f.entries[0].title, "CH1_A");
    EXPECT_EQ(f.entries[1].kind, FlashbackLine::Heading);
    EXPECT_EQ(f.entries[1].title, "RAINY DAYS");  // the file is read in upper case
    EXPECT_EQ(f.entries[3].title, "NOON");
    EXPECT_EQ(f.entries[3].script, "S_RAIN2");
    EXPECT_EQ(f.entries[4].kind, FlashbackLine::Heading);
    EXPECT_TRUE(f.entries[4].title.empty());
    EXPECT_TRUE(f.entries[6].script.empty());
    EXPECT_EQ(f.entries[10].kind, FlashbackLine::End);
    EXPECT_EQ(f.SectionEntry("ch1_b"), 6);
    // CH2 is listed as a chapter, but no ":ch2" line opens it, so the lookup finds nothing.
    EXPECT_FALSE(f.SectionEntry("ch2"));
}

TEST(FlashbackScript, EnteringAScriptMarksItsSceneAndItsGroupHeading) {
    const FlashbackScript f = Parsed();
    struct Case {
        const char* script;
        std::vector<int> bits;
    };
    for (const Case& c : {Case{"s_rain2", {3, 1}}, Case{"S_RAIN3", {5, 1}},  // past the empty "*"
                          Case{"s_sea", {9, 8}}, Case{"s_night", {7, 1}}, Case{"s_after", {}},
                          Case{"", {}}, Case{"ch1_a", {}}}) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(ScenesToMark(f, c.script), c.bits);
    }
}

TEST(FlashbackScript, SceneListStartsHeadingsOnNewRowsAndKeepsCellsOfUnseenScenes) {
    const FlashbackScript f = Parsed();
    const std::set<int> seen{1, 3, 4, 5};
    const auto cells = LayOutSceneList(f, "CH1_A", [&](int n) { return seen.count(n) > 0; });
    // Heading 1 takes row 0; Morning (unseen) cell 3, Noon cell 4; the empty
    // heading moves to row 2 (cell 6) and takes it; Evening is cell 9.
    std::vector<std::pair<int, int>> got;
    for (const SceneCell& c : cells)
        got.push_back({c.cell, c.entry});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 1}, {4, 3}, {6, 4}, {9, 5}}));
    EXPECT_TRUE(cells[0].heading);
    EXPECT_FALSE(cells[1].heading);
    EXPECT_TRUE(LayOutSceneList(f, "NONE", [](int) { return true; }).empty());
}

TEST(FlashbackScript, CellGeometry) {
    EXPECT_EQ(SceneCellOrigin(4).x, 25 + 166);
    EXPECT_EQ(SceneCellOrigin(4).y, 155 + 15);
    struct Case {
        int x, y;
        std::optional<int> cell;
    };
    // Cells are 166 by 15 pixels, three to a row, far edges excluded. Cell 83 is row 27, column 2;
    // its last pixel is 25 + 3 * 166 - 1 = 522 across and 155 + 28 * 15 - 1 = 574 down.
    for (const Case& c : {Case{25, 155, 0}, Case{190, 155, 0}, Case{191, 170, 4},
                          Case{522, 574, 83}, Case{24, 155, std::nullopt},
                          Case{523, 200, std::nullopt}, Case{100, 575, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(SceneCellAt(c.x, c.y), c.cell);
    }
}

TEST(FlashbackScript, DamagedOrEmptyScripts) {
    for (const char* text : {"", ":SETTING\n", ":SETTING\n,,\n", "*\n,\n:\n", ":a\n:END"}) {
        SCOPED_TRACE(text);
        const FlashbackScript f = ParseFlashbackScript(DataScriptBytes(text));
        for (const auto& chapter : f.chapters)
            for (const auto& name : chapter)
                EXPECT_FALSE(name.empty());
        (void)ScenesToMark(f, "X");
    }
    EXPECT_EQ(ParseFlashbackScript(DataScriptBytes(":a\n:END")).entries.size(), 2u);
}

}  // namespace
}  // namespace varnok
