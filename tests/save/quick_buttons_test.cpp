/*
 * Checks the rules behind the quick buttons without running a game: which button lies under a
 * point, which buttons a context allows, which function key stands for which button and when it
 * acts, and which speed a gauge click gives. Button 0 means none, both for a point that hits
 * nothing and for a button that is refused.
 */
#include <gtest/gtest.h>

#include "save/QuickButtons.hpp"

namespace varnok {
namespace {

TEST(QuickButtons, HitTestFindsTheBarAndTheSidePanel) {
    struct Case {
        int x, y, button;
    };
    // The points sit on the edges of the areas. The bar covers y 177 to 199, so 176 and 200 miss.
    // Button 1 ends at x 327 and button 9 starts at 328. On the panel, button 1 covers y 64 to 119
    // and button 2 y 120 to 231, also beside the bar's rows.
    for (const Case& c :
         {Case{0, 177, 8}, Case{63, 199, 8}, Case{64, 177, 12}, Case{264, 190, 1},
          Case{327, 190, 1}, Case{328, 190, 9}, Case{700, 180, 0}, Case{648, 177, 4},
          Case{695, 199, 4}, Case{300, 176, 0}, Case{300, 200, 0}, Case{728, 64, 1},
          Case{791, 119, 1}, Case{760, 120, 2}, Case{760, 231, 2}, Case{760, 232, 0},
          Case{792, 100, 0}, Case{760, 177, 2}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(QuickButtonAt(c.x, c.y), c.button);
    }
}

TEST(QuickButtons, DisablingRules) {
    QuickButtonContext story;
    // A default context refuses only 9 and 10; a nonzero autoSpeed, below, lets 9 through.
    for (int b = 1; b <= 12; ++b)
        EXPECT_EQ(AllowedQuickButton(b, story), (b == 9 || b == 10) ? 0 : b) << b;
    QuickButtonContext context = story;
    context.autoSpeed = 4;
    EXPECT_EQ(AllowedQuickButton(9, context), 9);
    context = story;
    context.readFlag = false;  // skipping into unread text with Seen on
    EXPECT_EQ(AllowedQuickButton(1, context), 0);
    context.seenSetting = false;
    EXPECT_EQ(AllowedQuickButton(1, context), 1);
    context = story;
    context.choicesShown = true;
    EXPECT_EQ(AllowedQuickButton(6, context), 0);
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type.
    for (const auto change : {+[](QuickButtonContext& c) { c.extraMode = true; },
                              +[](QuickButtonContext& c) { c.backgroundAnimation = true; }}) {
        context = story;
        change(context);
        for (int b : {4, 5, 11, 12})
            EXPECT_EQ(AllowedQuickButton(b, context), 0) << b;
        EXPECT_EQ(AllowedQuickButton(3, context), 3);
    }
    context = story;
    context.screenMode = 9;  // page-history replay
    for (int b = 1; b <= 12; ++b)
        EXPECT_EQ(AllowedQuickButton(b, context), (b == 1 || b == 7) ? b : 0) << b;
    context.screenMode = 1;
    EXPECT_EQ(AllowedQuickButton(3, context), 0);
}

TEST(QuickButtons, FunctionKeysAndTheirGates) {
    // Indexed by key - 1: F1 gives button 8, F12 gives button 4.
    const int buttons[] = {8, 12, 11, 6, 1, 9, 2, 10, 5, 3, 7, 4};
    for (int key = 1; key <= 12; ++key)
        EXPECT_EQ(QuickButtonForFunctionKey(key), buttons[key - 1]) << key;
    EXPECT_EQ(QuickButtonForFunctionKey(13), 0);
    // Before a game has started (S028 0) neither loading nor saving keys act.
    for (int key : {2, 3, 9, 12}) {
        EXPECT_FALSE(FunctionKeyActs(key, 0, 0, 0)) << key;
        EXPECT_TRUE(FunctionKeyActs(key, 0, 1, 0)) << key;
        EXPECT_FALSE(FunctionKeyActs(key, 1, 1, 0)) << key;
    }
    // Key 6 stands for button 9 and is refused here with a last argument of 0, as that button is
    // at speed 0.
    EXPECT_FALSE(FunctionKeyActs(6, 0, 1, 0));
    EXPECT_TRUE(FunctionKeyActs(8, 0, 1, 10));
    EXPECT_TRUE(FunctionKeyActs(5, 3, 0, 0));
}

TEST(QuickButtons, GaugeClickSetsTheSpeed) {
    // The values fit ten steps of 8 pixels from x 704: (720 - 704) / 8 = 2 and 10 - 2 = 8. Row 576
    // is just above the gauge, and a third argument of 0 turns it off.
    EXPECT_EQ(GaugeSpeedAt(704, 580, 3), 10);
    EXPECT_EQ(GaugeSpeedAt(783, 590, 3), 1);
    EXPECT_EQ(GaugeSpeedAt(720, 577, 3), 8);
    EXPECT_EQ(GaugeSpeedAt(720, 576, 3), std::nullopt);
    EXPECT_EQ(GaugeSpeedAt(720, 580, 0), std::nullopt);
}

}  // namespace
}  // namespace varnok
