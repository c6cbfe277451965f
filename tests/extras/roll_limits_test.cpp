// What the scrolls and the credits roll leave out of a data script beyond
// their limits is named in a warning, and the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// Compares the whole message, so the wording and the numbers in it are part of what the tests fix.
bool Warned(const TestGame& game, const std::string& message) {
    const auto& messages = game.diagnostics.messages;
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

std::string Lines(const std::string& prefix, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += prefix + std::to_string(i) + "\n";
    return text;
}

// Steps the game 50 ms at a time until the main script sets V001 or the limit on the platform's
// clock has passed. It returns in both cases, so callers check V001 themselves.
void RunUntilV1(TestGame& game, std::uint64_t limitMs) {
    const std::uint64_t start = game.platform().NowMs();
    while (game.V(1) == 0 && game.platform().NowMs() - start < limitMs)
        game.RunFor(50);
}

TEST(RollLimits, AnEndRollStepOfAMinuteTakesASecond) {
    TestGame game({{"main", "@special 5\n!V001=1\n"}, {"endroll", "60000\n*\nA\n*\n"}});
    game.Start();
    RunUntilV1(game, 3'600'000);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_TRUE(Warned(game, "endroll: a step of 60000 ms; the roll takes 1000 ms a step at most"));
}

TEST(RollLimits, ATextScrollOfTooManyLinesShowsTheFirstTwoThousand) {
    // Cleared, so that a click ends the scroll early.
    TestGame game({{"main", "!E999=1\n@sroll\n!V001=1\n"},
                   {"sroll", Lines("行", 2500) + std::string(1100, 'w') + "\n}\n"}});
    InputEvent down;
    down.kind = InputEvent::Kind::MouseDown;
    down.x = 400;
    down.y = 300;
    // Scheduled before Start, so the click arrives while the scroll is running, 500 ms in.
    game.platform().Schedule(500, down);
    game.Start();
    RunUntilV1(game, 60'000);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_TRUE(Warned(game, "sroll: 2501 lines; the scroll shows the first 2000"));
    EXPECT_FALSE(
        Warned(game, "sroll: lines longer than 1024 bytes are cut to that length (1 of them)"))
        << "the long line is past the first 2000";
}

// One file meets three limits: 120 lines in a block lose 20, the line of 1100 bytes is cut to
// 1024, and the long wait runs past the hour. The two lines after that wait are the ones the last
// warning counts.
TEST(RollLimits, ACreditsRollNamesWhatItsFileLosesAndEndsWithinTheHour) {
    TestGame game({{"main", "@roll credits\n!V001=1\n"},
                   {"credits", Lines("a", 120) + "*PUT 0\n" + std::string(1100, 'b') +
                                   "\n*RESET\n*WAIT 99999999\n*PUT 0\nnever shown\n"}});
    game.Start();
    // Allows twice the hour at which the roll must end, so a roll that ignored its limit would
    // leave V001 at 0.
    RunUntilV1(game, 2 * 3'600'000);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_TRUE(
        Warned(game, "roll credits: a block keeps its first 100 lines; 20 more are left out"));
    EXPECT_TRUE(Warned(
        game, "roll credits: lines longer than 1024 bytes are cut to that length (1 of them)"));
    EXPECT_TRUE(Warned(game,
                       "roll credits: the waits and fades run past an hour; the roll ends there "
                       "(2 script lines left out)"));
}

}  // namespace
}  // namespace varnok
