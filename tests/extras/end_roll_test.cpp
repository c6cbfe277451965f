/*
 * Plays @special 5, which scrolls the lines of the endroll script up the right-hand strip, and
 * checks its speed, edge fading and surroundings. The duration follows from the line count, as the
 * roll moves two rows a step over 600 rows plus 32 for each line. Further tests give it a step
 * time of zero and no script at all.
 */
#include <gtest/gtest.h>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

// Three credit lines at 10 ms a step of two rows: (3 * 32 + 600) / 2 steps.
TEST(EndRoll, ScrollsTheCreditsUpTheRightStripWithFadedEdges) {
    test::TestGame game(
        {{"main", "@gra S08F\n@special 5\n!V001=1\n"},
         {"endroll",
          "10\n役,1\n*\n　　　　制作　灯台守\n　　　　音楽　海\n　　　　夜明けの灯台\n*\n"}});
    game.Start();
    int litFrames = 0, wrongPixels = 0;
    game.platform().onPresent = [&](const Surface& shown) {
        bool lit = false;
        for (int row = 0; row < 600; ++row)
            for (int x = 544; x < 800; ++x) {
                const std::uint8_t* p = shown.Row(row) + x * 3;
                const int value = p[0];
                // The roll draws greys; the coloured background before it
                // is not the roll's.
                if (value == 0 || p[1] != value || p[2] != value) continue;
                lit = true;
                // Brightness rises by 2 a row at the top and falls the same way at the bottom: row
                // 10 gives 20, row 472 gives 254, and the rows between the edges have 255.
                const int expected = row < 128 ? 2 * row : row >= 472 ? 2 * (599 - row) : 255;
                wrongPixels += value == expected ? 0 : 1;
            }
        litFrames += lit ? 1 : 0;
    };
    const std::uint64_t start = game.platform().NowMs();
    while (game.V(1) == 0 && game.platform().NowMs() - start < 10000)
        game.RunFor(50);
    game.platform().onPresent = nullptr;
    const std::uint64_t took = game.platform().NowMs() - start;
    EXPECT_GE(took, 348u * 10);
    EXPECT_LE(took, 348u * 10 + 400);
    // Guards the pixel check, which would pass unnoticed if no text were drawn.
    EXPECT_GT(litFrames, 100);
    EXPECT_EQ(wrongPixels, 0);
    // Beside the strip the background picture stays: solid colour 0x08F.
    const std::uint8_t* left = game.engine().display.Visible().Row(300) + 100 * 3;
    // Each hex digit fills the high half of a byte, red first: 8 gives 0x80 and F gives 0xF0.
    EXPECT_EQ(left[2], 0x00);
    EXPECT_EQ(left[1], 0x80);
    EXPECT_EQ(left[0], 0xF0);
}

TEST(EndRoll, AStepTimeOfNothingStillLetsTheClockMoveOn) {
    test::TestGame game({{"main", "@special 5\n!V001=1\n"}, {"endroll", "0\n*\nA\nB\nC\n*\n"}});
    game.Start();
    const std::uint64_t start = game.platform().NowMs();
    while (game.V(1) == 0 && game.platform().NowMs() - start < 10000)
        game.RunFor(50);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_GE(game.platform().NowMs() - start, 348u) << "a millisecond a step at least";
}

TEST(EndRoll, WithoutItsScriptShowsAnEmptyStripAndGoesOn) {
    test::TestGame game({{"main", "@special 5\n!V001=1\n"}});
    game.Start();
    // 600 rows at two a step are 300 steps, or 300 ms at 1 ms each.
    game.RunFor(400);  // the 600 empty rows at the shortest step
    EXPECT_EQ(game.V(1), 1);
}

}  // namespace
}  // namespace varnok
