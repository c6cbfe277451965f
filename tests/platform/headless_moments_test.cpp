#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Diagnostics.hpp"
#include "platform/DialogModel.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"

namespace varnok {
namespace {

class HeadlessMoments : public testing::Test {
  protected:
    HeadlessMoments() {
        platform.onMoment = [this](std::uint64_t atMs) {
            seen.emplace_back(atMs, platform.NowMs());
            if (atMs == endMs) platform.EndRun();
        };
    }

    void Schedule(std::uint64_t atMs) {
        InputEvent event;
        event.kind = InputEvent::Kind::MouseMove;
        platform.Schedule(atMs, event);
    }

    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings{diagnostics};
    HeadlessPlatform platform{settings};
    // Each moment taken, with the clock as the callback saw it.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
    // The moment whose callback ends the run.
    std::uint64_t endMs = 0;
};

using Seen = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

TEST_F(HeadlessMoments, TheClockStopsAtEveryMomentItPasses) {
    platform.AddMoment(30);
    platform.AddMoment(10);
    platform.AddMoment(50);
    platform.SleepMs(40);
    EXPECT_EQ(seen, (Seen{{10, 10}, {30, 30}}));
    EXPECT_EQ(platform.NowMs(), 40u);
    // Reaching a moment is not passing it: what happens at 50 comes first.
    platform.SleepMs(10);
    EXPECT_EQ(seen.size(), 2u);
    platform.SleepMs(1);
    EXPECT_EQ(seen.back(), (std::pair<std::uint64_t, std::uint64_t>{50, 50}));
    EXPECT_EQ(platform.NowMs(), 51u);
    EXPECT_FALSE(platform.MomentsPending());
    // A moment already passed is never taken.
    platform.AddMoment(20);
    platform.SleepMs(100);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(HeadlessMoments, AnEventAtAMomentIsDeliveredBeforeTheMomentIsTaken) {
    Schedule(60);
    platform.AddMoment(60);
    EXPECT_TRUE(platform.WaitEvent(200));
    EXPECT_EQ(platform.NowMs(), 60u);
    EXPECT_TRUE(seen.empty());
    InputEvent event;
    EXPECT_TRUE(platform.PollEvent(event));
    EXPECT_FALSE(platform.WaitEvent(10));
    EXPECT_EQ(seen, (Seen{{60, 60}}));
}

TEST_F(HeadlessMoments, TheRunsEndStopsTheClockBeforeTheNextEvent) {
    Schedule(100);
    endMs = 60;
    platform.AddMoment(60);
    platform.AddMoment(80);
    EXPECT_FALSE(platform.WaitEvent(200));
    EXPECT_EQ(platform.NowMs(), 60u);
    EXPECT_TRUE(platform.RunOver());
    EXPECT_TRUE(platform.TerminationRequested());
    // The clock stands still from now on, and nothing else is taken.
    platform.SleepMs(500);
    EXPECT_FALSE(platform.WaitEvent(500));
    EXPECT_EQ(platform.NowMs(), 60u);
    InputEvent event;
    EXPECT_FALSE(platform.PollEvent(event));
    EXPECT_EQ(seen, (Seen{{60, 60}}));
}

// A dialog that only input can close, counting what reaches it.
class InputDialog final : public DialogModel {
  public:
    std::string_view Title() const override { return "dialog"; }
    int ClientWidth() const override { return 100; }
    int ClientHeight() const override { return 100; }
    bool Done() const override { return done; }
    void Accept() override { done = true; }
    void Cancel() override {
        done = true;
        cancelled = true;
    }
    bool DrivenByInput() const override { return true; }
    void TakeInput(const InputEvent&) override { inputs += 1; }

    bool done = false, cancelled = false;
    int inputs = 0;
};

TEST_F(HeadlessMoments, ADialogLeftOpenRunsOnThroughTheMomentsUntilTheRunEnds) {
    Schedule(20);
    platform.AddMoment(300);
    endMs = 700;
    platform.AddMoment(700);
    InputDialog dialog;
    int kept = 0;
    // The moments are taken with the dialog open, the game's timer going on.
    platform.onMoment = [&](std::uint64_t atMs) {
        seen.emplace_back(atMs, platform.NowMs());
        EXPECT_FALSE(dialog.Done());
        if (atMs == endMs) platform.EndRun();
    };
    platform.RunModalDialog(dialog, [&kept] { kept += 1; });
    EXPECT_EQ(dialog.inputs, 1);
    EXPECT_EQ(seen, (Seen{{300, 300}, {700, 700}}));
    EXPECT_TRUE(dialog.cancelled);
    EXPECT_EQ(platform.NowMs(), 700u);
    EXPECT_GT(kept, 40);
}

}  // namespace
}  // namespace varnok
