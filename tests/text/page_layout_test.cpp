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
    const auto& page = text.engine().state.page.characters;
    EXPECT_EQ(page[1][0], 0x81);  // 「 at column 0
    EXPECT_EQ(page[2][0], 0);
    EXPECT_EQ(page[2][2], 0x82);  // い at column 2
}

TEST(PutChar, FullScreenTextNeitherIndentsNorReservesTheNameRow) {
    TextGame text("@mode 1\n[delay 0]あ\n\\\n");
    text.game().Start();
    text.game().RunFor(3000);
    EXPECT_EQ(text.Row(0), "あ");
    EXPECT_EQ(text.engine().state.page.characters[0][0], 0x82);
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
    EXPECT_EQ(text.engine().state.message.speakerName.View(), text.engine().state.page.RowText(0));
}

TEST(TextWindowCommands, CloseDoesNothingInFullScreenTextMode) {
    TextGame text("@mode 1\n[delay 0]あ\n@win_close\n!V001=1\n\\\n");
    text.game().Start();
    text.game().RunFor(3000);
    EXPECT_EQ(text.game().V(1), 1);
    EXPECT_TRUE(text.engine().state.textWindowOpen);
}

TEST(TextWindowCommands, TwSetClearsThePageAndSetsTheFlagWithoutDrawing) {
    TextGame text("[delay 0]あ\n@tw_set 0\n!V001=1\n\\\n");
    text.game().Start();
    text.game().RunFor(2000);
    EXPECT_EQ(text.game().V(1), 1);
    EXPECT_FALSE(text.engine().state.textWindowOpen);
    EXPECT_EQ(text.Row(1), "");
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

TEST(WindowPicture, TintSettingsRecolourOnlyTheirAreaAndOnlyWhenTheyDiffer) {
    test::TextGame text(":idle\n");
    text.game().Start();
    Engine& e = text.engine();
    const auto pixel = [&e](int x, int y) {
        const std::uint8_t* p = e.textWindow.windowPicture.Row(y) + x * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> plain{120, 40, 20}, opacity{128, 128, 128};
    // Full-screen darkening alone leaves the window as drawn.
    e.settings.windowAlpha2 = 128;
    e.textWindow.Create();
    e.textWindow.LoadPictures();
    EXPECT_EQ(pixel(100, 80), plain);

    e.settings.windowRed = 200;
    e.settings.windowGreen = 100;
    e.settings.windowAlpha = 64;
    e.textWindow.Create();
    e.textWindow.LoadPictures();
    EXPECT_EQ(pixel(100, 80), (std::vector<int>{0, 99, 199}));  // blended at full mask
    EXPECT_EQ(pixel(100, 240), (std::vector<int>{63, 63, 63}));
    EXPECT_EQ(pixel(500, 80), plain);  // outside the tint area
    EXPECT_EQ(pixel(500, 240), opacity);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

// Frames of 50, 110, 170 and 230 grey, each shown 2 ticks (timing 1).
TEST(ClickWait, FrameAdvancesEveryTwoToTheTimingTicksAndWraps) {
    test::TextGame text("[delay 0]あ\n\\\n");
    text.game().Start();
    text.game().RunFor(300);
    ASSERT_EQ(static_cast<int>(text.engine().state.pacing.waitKind), 1);
    // The icon as the window shows it after each timer tick, and what is
    // presented: one present per change of frame, never the icon hidden in
    // between.
    const int window = text.engine().scene.screen.Row(570)[770 * 3];
    std::vector<int> seen, presented;
    text.game().platform().onPresent = [&](const Surface& shown) {
        presented.push_back(shown.Row(570)[770 * 3]);
    };
    auto ticks = text.engine().shell.tickCounter;
    while (seen.size() < 12) {
        text.game().RunFor(1);
        if (text.engine().shell.tickCounter == ticks) continue;
        ticks = text.engine().shell.tickCounter;
        seen.push_back(text.engine().display.Visible().Row(570)[770 * 3]);
    }
    text.game().platform().onPresent = nullptr;
    EXPECT_EQ(std::count(presented.begin(), presented.end(), window), 0);
    for (std::size_t i = 1; i < presented.size(); ++i)
        EXPECT_NE(presented[i], presented[i - 1]) << "present " << i;
    EXPECT_GE(presented.size(), 5u);
    EXPECT_LE(presented.size(), 7u);
    // Each frame holds for two ticks, and the four frames repeat.
    const std::size_t first = seen[0] == seen[1] ? 0 : 1;
    for (std::size_t i = first; i + 1 < seen.size(); i += 2)
        EXPECT_EQ(seen[i], seen[i + 1]) << "tick " << i;
    for (std::size_t i = 0; i + 8 < seen.size(); ++i)
        EXPECT_EQ(seen[i], seen[i + 8]) << "tick " << i;
    std::vector<int> frames(seen.begin(), seen.end());
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    EXPECT_EQ(frames, (std::vector<int>{49, 109, 169, 229}));
    // A click hides the icon: the window shows again there.
    text.game().Click();
    text.game().RunFor(60);
    EXPECT_EQ(text.engine().display.Visible().Row(570)[770 * 3],
              text.engine().scene.screen.Row(570)[770 * 3]);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

// The window fades in by 8 every 10 ms (32 frames); a click ends the fade.
TEST(TextWindowCommands, OpenFadesInUnlessClickedOrSkipping) {
    struct Case {
        bool click;
        bool skip;
        std::uint64_t least, most;
    };
    for (const Case& c :
         {Case{false, false, 300, 420}, Case{true, false, 40, 140}, Case{false, true, 0, 60}}) {
        SCOPED_TRACE(std::to_string(c.click) + std::to_string(c.skip));
        test::TextGame text("@sleep 90\n@win_open\n!V001=1\n\\\n");
        text.game().Start();
        text.engine().shell.skipMode = c.skip ? 1 : 0;
        text.engine().settings.seen = 0;
        text.game().RunFor(40);
        if (c.click) {
            InputEvent click;
            click.kind = InputEvent::Kind::MouseDown;
            click.x = 400;
            click.y = 300;
            text.game().platform().Schedule(text.game().platform().NowMs() + 60, click);
        }
        const std::uint64_t start = text.game().platform().NowMs();
        while (text.game().V(1) == 0 && text.game().platform().NowMs() - start < 2000)
            text.game().RunFor(5);
        const std::uint64_t took = text.game().platform().NowMs() - start;
        EXPECT_GE(took, c.least);
        EXPECT_LE(took, c.most);
        EXPECT_TRUE(text.engine().state.textWindowOpen);
    }
}

}  // namespace
}  // namespace varnok
