#include <gtest/gtest.h>

#include "support/GoldenFrame.hpp"
#include "text/TextFixture.hpp"

namespace varnok {
namespace {

// Whole frames of a typed page, drawn with Debian's IPA Gothic. A change to
// glyph placement, the shadow, the window blend or the name plate shows here.
TEST(TextFrames, WindowModePageWithNamePlate) {
    test::TextGame text("@gra A_BG\n>ハル\n「あいう、\n[delay 0]かきく。ABC\n\\\n");
    text.game().Start();
    text.game().RunFor(6000);
    ASSERT_EQ(static_cast<int>(text.engine().state.pacing.waitKind), 1);
    EXPECT_EQ(test::CompareWithGolden(text.engine().display.Visible(), "text_window_page"), "");
}

TEST(TextFrames, FullScreenTextModePage) {
    test::TextGame text("@gra A_BG\n@mode 1\n>ハル\n[delay 0]夜明けの灯台、漢字とカナ。\n\\\n");
    text.game().Start();
    text.game().RunFor(6000);
    ASSERT_EQ(static_cast<int>(text.engine().state.pacing.waitKind), 1);
    EXPECT_EQ(test::CompareWithGolden(text.engine().display.Visible(), "text_full_screen_page"),
              "");
}

}  // namespace
}  // namespace varnok
