/*
 * Checks the automatic player, which turns a seed into a row for each choice and carries the
 * script on until it ends, exits the game or reaches a time limit. The digit reading is tested
 * alone first, then through whole scripts whose V values show which route was played.
 */
#include "engine/Autoplay.hpp"

#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "support/ChoiceGame.hpp"

namespace varnok {
namespace {

using test::ChoiceGame;

// The base of each digit is the number of rows on offer, lowest digit first. Seed 5 over 2 and 3
// rows: 5 % 2 = 1 leaves 2, then 2 % 3 = 2, so rows 1 and 2 are taken.
TEST(Autoplay, TheSeedIsReadAsOneDigitPerChoice) {
    struct Case {
        std::uint64_t seed;
        std::vector<int> rows;      // rows on offer, choice after choice
        std::vector<int> expected;  // the rows taken (0 the first)
    };
    const Case cases[] = {
        {0, {2, 3, 4}, {0, 0, 0}}, {1, {2, 3}, {1, 0}}, {5, {2, 3}, {1, 2}},
        {6, {2, 3, 2}, {0, 0, 1}}, {7, {1, 2}, {0, 1}},  // a single row takes no digit
        {9, {0, 3}, {0, 0}},                             // nor does an empty list
    };
    for (const Case& c : cases) {
        // TakeRow leaves the rest of the seed in its argument for the next choice, so it needs a
        // copy of its own.
        std::uint64_t seed = c.seed;
        std::vector<int> taken;
        for (const int rows : c.rows)
            taken.push_back(TakeRow(seed, rows));
        EXPECT_EQ(taken, c.expected) << "seed " << c.seed;
    }
}

// A window select, a full-screen select and a click map whose second area is
// out by its condition; each route ends the script with its own V values.
constexpr const char* kMap =
    ":DOORS\n"
    "3\n"
    "赤,100,100,300,200\n"
    "青,400,100,600,200\n"
    "緑,100,300,300,400\n";
constexpr const char* kRoutes =
    "@gra A_BG,4\n"
    "道を選ぶ。\n\\\n"
    "@select\n"
    "{東へ\n!V001=1\n"
    "{西へ\n!V001=2\n"
    "}\n"
    "@mode 1\n"
    "門の前。\n\\\n"
    "@select\n"
    "{入る\n!V002=1\n"
    "{帰る\n!V002=2\n"
    "{待つ\n!V002=3\n"
    "}\n"
    "@mode 0\n"
    "扉が三つ。\n\\\n"
    "@clickmap doors\n"
    "{\n!V003=1\n"
    "{(V009==1)\n!V003=2\n"
    "{\n!V003=3\n"
    "}\n"
    "おしまい。\n\\\n";

TEST(Autoplay, EachSeedPlaysItsRouteToTheEndOfTheScript) {
    struct Case {
        std::uint64_t seed;
        int v1, v2, v3;
        std::vector<int> taken;
    };
    // The rows on offer are 2, 3 and 2, as V009 stays 0. Seed 6 gives 0, 0, 1: the second open
    // area of the map, which is area 3. ChoicesTaken counts from 1 and keeps the area's own
    // number, hence 3 and not 2.
    const Case cases[] = {
        {0, 1, 1, 1, {1, 1, 1}},
        {1, 2, 1, 1, {2, 1, 1}},
        {4, 1, 3, 1, {1, 3, 1}},
        {6, 1, 1, 3, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        ChoiceGame game(kRoutes, kMap);
        game.game().Start();
        // With true the play hurries; the next test passes false, which keeps choices up and the
        // player's speed.
        Autoplay autoplay(game.engine(), {c.seed, true});
        const std::uint64_t start = game.engine().NowMs();
        EXPECT_EQ(autoplay.Run(start + 120000), AutoplayEnd::ScriptEnded) << "seed " << c.seed;
        EXPECT_EQ(game.game().V(1), c.v1) << "seed " << c.seed;
        EXPECT_EQ(game.game().V(2), c.v2) << "seed " << c.seed;
        EXPECT_EQ(game.game().V(3), c.v3) << "seed " << c.seed;
        EXPECT_EQ(autoplay.ChoicesTaken(), c.taken) << "seed " << c.seed;
        // Auto mode at its fastest carries the pages on quickly.
        EXPECT_LT(game.engine().NowMs() - start, 15000u);
        EXPECT_NE(StateDumpJson(game.engine()).find("\"scriptEnded\": 1,"), std::string::npos);
        EXPECT_TRUE(game.game().diagnostics.messages.empty());
    }
}

TEST(Autoplay, InAWindowChoicesStayUpAMomentAndAutoModeKeepsThePlayersSpeed) {
    ChoiceGame game("@select\n{はい\n!V001=1\n{いいえ\n!V001=2\n}\n次。\n\\\n!V002=1\n");
    game.game().Start();
    game.engine().state.variables.S(SystemValue::LastAutoSpeed) = 7;
    // Seed 1 over two rows takes the second, which sets V001 to 2.
    Autoplay autoplay(game.engine(), {1, false});
    ASSERT_TRUE(game.RunUntilShown());
    const std::uint64_t shownAt = game.engine().NowMs();
    autoplay.Run(shownAt + 1000);
    EXPECT_TRUE(game.engine().choices.Shown()) << "a second after the choices were shown";
    autoplay.Run(shownAt + 2000);
    EXPECT_FALSE(game.engine().choices.Shown());
    EXPECT_EQ(game.game().V(1), 2);
    EXPECT_EQ(game.engine().state.variables.S(SystemValue::AutoSpeed), 7);
    // Without a limit, Run goes on until the play itself ends.
    EXPECT_EQ(autoplay.Run(std::nullopt), AutoplayEnd::ScriptEnded);
    EXPECT_EQ(game.game().V(2), 1);
}

TEST(Autoplay, ExitgameAndTheRunLimitEndThePlay) {
    {
        // V001 would become 1 only if the script went on past @exitgame.
        ChoiceGame game("一行目。\n\\\n@exitgame\n!V001=1\n");
        game.game().Start();
        Autoplay autoplay(game.engine(), {0, true});
        EXPECT_EQ(autoplay.Run(game.engine().NowMs() + 60000), AutoplayEnd::GameExited);
        EXPECT_EQ(game.game().V(1), 0);
        EXPECT_NE(autoplay.Summary(AutoplayEnd::GameExited).find("choices taken: none"),
                  std::string::npos);
    }
    {
        // The script loops for good, so only the limit can end the play.
        ChoiceGame game(":loop\nまだ続く。\n\\\n@go loop\n");
        game.game().Start();
        Autoplay autoplay(game.engine(), {0, true});
        const std::uint64_t until = game.engine().NowMs() + 5000;
        EXPECT_EQ(autoplay.Run(until), AutoplayEnd::RunLimit);
        EXPECT_GE(game.engine().NowMs(), until);
    }
}

}  // namespace
}  // namespace varnok
