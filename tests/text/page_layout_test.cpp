#include <gtest/gtest.h>

#include "text/TextFixture.hpp"

namespace varnok {
namespace {

using test::TextGame;

// Ten columns a line: four full-width characters after the two-column
// indentation fill it.
struct BreakCase {
    const char* script;
    const char* row1;
    const char* row2;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, KeepsKinsokuAndDropsTheSpaceAfterAWrap) {
    TextGame text(std::string("[delay 0]") + GetParam().script + "\n\\\n");
    text.game().Start();
    text.game().RunFor(2000);
    EXPECT_EQ(text.Row(1), GetParam().row1);
    EXPECT_EQ(text.Row(2), GetParam().row2);
}

INSTANTIATE_TEST_SUITE_P(PutChar, LineBreaking,
                         ::testing::Values(
                             // "。" may hang at column 10; "あ" goes to the next line.
                             BreakCase{"あいうえ。", "あいうえ。", ""},
                             BreakCase{"あいうえあ", "あいうえ", "あ"},
                             // A full-width space right after an automatic break is dropped...
                             BreakCase{"あいうえ。　か", "あいうえ。", "か"},
                             // ...but not at the start of a script line.
                             BreakCase{"あ\n[delay 0]　か", "あ", "　か"}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(PutChar, OnlyLinesOpeningWithABracketStartAtColumnZero) {
    TextGame text("[delay 0]「あ」\n[delay 0]い\n\\\n");
    text.game().Start();
    text.game().RunFor(2000);
    const auto& page = text.engine().textPage.characters;
    EXPECT_EQ(page[1][0], 0x81);  // 「 at column 0
    EXPECT_EQ(page[2][0], 0);
    EXPECT_EQ(page[2][2], 0x82);  // い at column 2
}

TEST(PutChar, FullScreenTextNeitherIndentsNorReservesTheNameRow) {
    TextGame text("@mode 1\n[delay 0]あ\n\\\n");
    text.game().Start();
    text.game().RunFor(3000);
    EXPECT_EQ(text.Row(0), "あ");
    EXPECT_EQ(text.engine().textPage.characters[0][0], 0x82);
}

TEST(SpeakerLine, ConfiguredNamesColourTheTextOthersAreWhite) {
    TextGame named(">ハル\n\\\n");
    named.game().Start();
    named.game().RunFor(1000);
    EXPECT_EQ(named.Row(0), "ハル");
    EXPECT_EQ(named.game().S(37), 0x0080FF);  // G, 8, 0: red 255, green 128

    TextGame other(">誰か\n\\\n");
    other.game().Start();
    other.game().RunFor(1000);
    EXPECT_EQ(other.game().S(37), 0xFFFFFF);
}

TEST(SpeakerLine, FullWidthSlotMarkNamesTheSpeakerFromAStringSlot) {
    TextGame text(">＄１\n\\\n");
    text.game().Start();
    text.game().RunFor(1000);
    EXPECT_EQ(text.Row(0), "山田");  // slot 1: the second default name
    EXPECT_EQ(text.engine().message.speakerName.View(), text.engine().textPage.RowText(0));
}

TEST(TextWindowCommands, CloseDoesNothingInFullScreenTextMode) {
    TextGame text("@mode 1\n[delay 0]あ\n@win_close\n!V001=1\n\\\n");
    text.game().Start();
    text.game().RunFor(3000);
    EXPECT_EQ(text.game().V(1), 1);
    EXPECT_TRUE(text.engine().textWindowOpen);
}

TEST(TextWindowCommands, TwSetClearsThePageAndSetsTheFlagWithoutDrawing) {
    TextGame text("[delay 0]あ\n@tw_set 0\n!V001=1\n\\\n");
    text.game().Start();
    text.game().RunFor(2000);
    EXPECT_EQ(text.game().V(1), 1);
    EXPECT_FALSE(text.engine().textWindowOpen);
    EXPECT_EQ(text.Row(1), "");
}

}  // namespace
}  // namespace varnok
