/*
 * Checks ConfigScreenLayout against pixel positions worked out by hand: how a point on a volume
 * bar becomes a volume from -3000 to 0, where the knob stands for a volume, and which control a
 * point hits when areas overlap.
 */
#include <gtest/gtest.h>

#include "resources/format/GameConfig.hpp"
#include "ui/ConfigScreenLayout.hpp"

namespace varnok {
namespace {

// Rectangles are left, top, right, bottom; the bar is a width and a height, placed at four corner
// points.
GameConfig Config() {
    GameConfig c;
    c.configWindowed = {10, 10, 60, 30};
    c.configClose = {50, 20, 100, 40};  // overlaps the window-mode rectangle
    c.configVoiceTest = {100, 200, 150, 220};
    c.configVolumeBar = {200, 20};
    c.configVolumes = {{{100, 200}, {100, 250}, {100, 300}, {100, 350}}};
    return c;
}

TEST(ConfigScreenLayout, VolumeFromXHasHalfAKnobOfMarginAtEachEnd) {
    const ConfigScreenLayout layout(Config(), 20);  // the knob shows 10 pixels
    struct Case {
        int x, volume;
    };
    // The knob travels 200 - 10 = 190 pixels, starting 5 pixels in. At 106 that gives 1 * 3000 /
    // 190 = 15, rounded down, so -2985.
    for (const Case c : {Case{90, -3000},
                         {100, -3000},
                         {105, -3000},
                         {106, -2985},
                         {200, -1500},
                         {294, -16},
                         {295, 0},
                         {299, 0},
                         {400, 0}})
        EXPECT_EQ(layout.VolumeFromX(0, c.x), c.volume) << "x = " << c.x;
}

TEST(ConfigScreenLayout, KnobStandsAtTheBarsStartForTheQuietestAndItsEndForFull) {
    const ConfigScreenLayout layout(Config(), 20);
    EXPECT_EQ(layout.KnobAt(1, -3000).x, 100);
    EXPECT_EQ(layout.KnobAt(1, -3000).y, 250);
    // This is the knob's left edge: 100 + 190. Half volume moves it 95 pixels, to 195.
    EXPECT_EQ(layout.KnobAt(1, 0).x, 290);
    EXPECT_EQ(layout.KnobAt(1, -1500).x, 195);
}

TEST(ConfigScreenLayout, HitTestTakesTheFirstAreaInOrderAndBarsLast) {
    const ConfigScreenLayout layout(Config(), 20);
    EXPECT_EQ(layout.HitTest({55, 25}), kConfigWindowed);  // in both: options first
    EXPECT_EQ(layout.HitTest({70, 35}), kConfigClose);
    EXPECT_EQ(layout.HitTest({60, 15}), kConfigNone);         // right edge excluded
    EXPECT_EQ(layout.HitTest({120, 210}), kConfigVoiceTest);  // over bar 1's box
    EXPECT_EQ(layout.HitTest({160, 210}), kConfigFirstBar);
    // The last pixel of the fourth bar, which ends before x 300 and y 370.
    EXPECT_EQ(layout.HitTest({299, 369}), kConfigLastBar);
    EXPECT_EQ(layout.HitTest({300, 360}), kConfigNone);
}

TEST(ConfigScreenLayout, AKnobAsWideAsTheBarDoesNotDivideByZero) {
    GameConfig c = Config();
    c.configVolumeBar = {10, 10};
    const ConfigScreenLayout layout(c, 20);
    // Knob and bar are both 10 pixels wide, so the travel is 0. Points before, on and past the bar
    // must all give one of the two ends.
    for (int x = 95; x < 115; ++x) {
        const int volume = layout.VolumeFromX(0, x);
        EXPECT_TRUE(volume == -3000 || volume == 0) << x;
    }
}

}  // namespace
}  // namespace varnok
