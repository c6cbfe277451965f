/*
 * Checks who receives clicks, idle passes and ticks when overlays or a registered screen mode
 * stand before the story. A counting screen records what reaches it, while V001 shows whether the
 * story moved on. An overlay is pushed with a rank and takes input until removed; a mode screen is
 * registered once and becomes active through pacing.screenMode.
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// A screen that counts what reaches it and takes every click.
class CountingScreen final : public Screen {
  public:
    std::string_view Name() const override { return "counting"; }
    IdleEnd Idle(std::uint64_t) override {
        ++idles;
        return IdleEnd::Continue;
    }
    void Tick() override { ++ticks; }
    // Returning true marks the click as taken, which keeps it from the story below.
    bool MouseDown(MouseButton, Point at) override {
        ++clicks;
        last = at;
        return true;
    }
    int idles = 0, ticks = 0, clicks = 0;
    Point last;
};

// Each click past a wait moves V001 on.
constexpr const char* kTwoPages = "!V001=1\n\\\n!V001=2\n\\\n!V001=3\n";

TEST(Screens, AnOverlayTakesTheClicksUntilItIsRemoved) {
    TestGame game({{"main", kTwoPages}});
    game.Start();
    game.RunFor(500);
    ASSERT_EQ(game.engine().state.pacing.waitKind, WaitKind::ClearPage);
    CountingScreen overlay;
    game.engine().screens.Push(overlay, OverlayRank::View);
    EXPECT_NE(StateDumpJson(game.engine()).find("\"inputOwner\": \"counting\""), std::string::npos);
    game.Click(120, 340);
    game.RunFor(500);
    EXPECT_EQ(overlay.clicks, 1);
    EXPECT_EQ(overlay.last.x, 120);
    EXPECT_EQ(game.V(1), 1) << "the story saw no click";
    game.engine().screens.Remove(overlay);
    EXPECT_NE(StateDumpJson(game.engine()).find("\"inputOwner\": \"story\""), std::string::npos);
    // The same kind of click now passes the first wait, so V001 goes from 1 to 2.
    game.Click();
    game.RunFor(500);
    EXPECT_EQ(game.V(1), 2);
}

TEST(Screens, QuestionsAnswerWhileTheEngineIsBusyAndViewsDoNot) {
    TestGame game({{"main", kTwoPages}});
    game.Start();
    game.RunFor(500);
    CountingScreen question, view;
    Screens& screens = game.engine().screens;
    // Pushed first on purpose: rank decides what is on top, not the order of the pushes.
    screens.Push(question, OverlayRank::Question);
    screens.Push(view, OverlayRank::View);
    EXPECT_EQ(screens.Top(), &question) << "a question lies above the views pushed after it";
    game.engine().shell.engineBusy = true;
    game.engine().PBMouseDown(0, 10, 10);
    EXPECT_EQ(question.clicks, 1);
    screens.Remove(question);
    // With the question gone, this click is dropped, not saved up: after the busy flag clears, the
    // view counts only the one click that follows.
    game.engine().PBMouseDown(0, 10, 10);
    EXPECT_EQ(view.clicks, 0);
    game.engine().shell.engineBusy = false;
    game.engine().PBMouseDown(0, 10, 10);
    EXPECT_EQ(view.clicks, 1);
}

TEST(Screens, ARegisteredModeGetsThePumpsAndTheInputOfItsScreenMode) {
    TestGame game({{"main", kTwoPages}});
    game.Start();
    game.RunFor(500);
    CountingScreen viewer;
    Engine& engine = game.engine();
    engine.screens.RegisterMode(ScreenMode::CgViewer, viewer);
    engine.state.pacing.screenMode = ScreenMode::CgViewer;
    game.Click();
    game.RunFor(1100);
    EXPECT_EQ(viewer.clicks, 1);
    // 20 ticks in 1100 ms is one every 55 ms, with at least two idle passes for each.
    EXPECT_EQ(viewer.ticks, 20);
    EXPECT_GE(viewer.idles, 40);
    EXPECT_EQ(game.V(1), 1) << "the story stood still";
    // A mode nothing is registered for does nothing at all.
    engine.state.pacing.screenMode = ScreenMode::Credits;
    game.Click();
    game.RunFor(500);
    EXPECT_EQ(viewer.clicks, 1);
    EXPECT_EQ(game.V(1), 1);
}

}  // namespace
}  // namespace varnok
