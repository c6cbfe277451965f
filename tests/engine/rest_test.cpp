#include <gtest/gtest.h>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

InputEvent Event(InputEvent::Kind kind, int x = 0, int y = 0) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

TEST(HeadlessWait, TheClockMovesToTheNextEventOrTheTimeout) {
    test::TestGame game({{"main", ":a\n"}});
    HeadlessPlatform& platform = game.platform();
    const std::uint64_t start = platform.NowMs();
    platform.Schedule(start + 30, Event(InputEvent::Kind::MouseMove, 5, 6));
    EXPECT_TRUE(platform.WaitEvent(100));
    EXPECT_EQ(platform.NowMs(), start + 30);
    EXPECT_TRUE(platform.WaitEvent(100));  // still pending: no time passes
    EXPECT_EQ(platform.NowMs(), start + 30);
    InputEvent event;
    ASSERT_TRUE(platform.PollEvent(event));
    EXPECT_FALSE(platform.WaitEvent(50));
    EXPECT_EQ(platform.NowMs(), start + 80);
}

// Input arriving in the middle of idle passes neither shortens nor adds
// passes or ticks: the engine at a click wait keeps the same rhythm.
TEST(Rest, InputDuringAPassKeepsThePassesAndTicks) {
    const char* script = "あ\\\n";
    TestGame quiet({{"main", script}}), moved({{"main", script}});
    quiet.Start();
    moved.Start();
    const std::uint64_t start = moved.platform().NowMs();
    for (std::uint64_t at = 7; at < 1000; at += 13)
        moved.platform().Schedule(start + at, Event(InputEvent::Kind::MouseMove, 100, 100));
    quiet.RunFor(1000);
    moved.RunFor(1000);
    EXPECT_FALSE(moved.platform().InputPending());
    EXPECT_EQ(moved.platform().NowMs(), quiet.platform().NowMs());
    EXPECT_EQ(moved.engine().shell.idleCounter, quiet.engine().shell.idleCounter);
    EXPECT_EQ(moved.engine().shell.tickCounter, quiet.engine().shell.tickCounter);
    EXPECT_EQ(moved.engine().random.Next(), quiet.engine().random.Next());
    EXPECT_EQ(moved.engine().lastMouse.x, 100);
}

// The close button is answered when it is pressed, not at the end of the
// pass it falls in.
TEST(Rest, AClosePressedDuringAPassIsHandledAtOnce) {
    TestGame game({{"main", "あ\\\n"}});
    game.Start();
    game.RunFor(200);
    const std::uint64_t at = game.platform().NowMs() + 7;
    game.platform().Schedule(at, Event(InputEvent::Kind::Close));
    game.RunFor(500);
    EXPECT_TRUE(game.engine().Closed());
    EXPECT_EQ(game.platform().NowMs(), at);
}

// A termination signal ends the game within the pass it comes in, without
// the quit question; the close button still asks.
TEST(Rest, TerminationEndsWithoutTheQuestion) {
    TestGame game({{"main", "あ\\\n"}});
    game.Start();
    game.RunFor(200);
    game.platform().Schedule(game.platform().NowMs() + 3, Event(InputEvent::Kind::Close));
    game.platform().confirmActor = [](std::string_view, std::string_view) { return false; };
    game.RunFor(100);
    EXPECT_FALSE(game.engine().Closed());
    EXPECT_EQ(game.platform().questions.size(), 1u);

    const std::uint64_t before = game.platform().NowMs();
    game.platform().terminationRequested = true;
    game.RunFor(1000);
    EXPECT_TRUE(game.engine().Closed());
    EXPECT_EQ(game.platform().questions.size(), 1u);
    EXPECT_LE(game.platform().NowMs(), before + 20);
}

}  // namespace
}  // namespace varnok
