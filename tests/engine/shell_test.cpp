/*
 * Starts the engine on a headless platform and checks the shell around the script interpreter: the
 * timer and idle pumps, start-up, closing, screen layout, command availability and the
 * single-instance lock. The tests that play a script build a TestGame, call Start() and then read
 * engine state or advance the simulated clock with RunFor(). The two archive tests put platform
 * and engine together by hand, because they need a game folder without a usable vk_data.vnk. The
 * user's side is played by platform fields such as confirmActor, errors and questions.
 */
#include <gtest/gtest.h>

#include "core/Files.hpp"
#include "platform/InstanceLock.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// 1100 ms holds 20 timer periods of 55 ms and 55 idle passes of 20 ms. The counters may have moved
// during Start(), so differences are compared.
TEST(Pumps, TimerTicksEvery55MsAndIdlePassesLastAtLeast20Ms) {
    TestGame game({{"main", ":idle\n"}});
    game.Start();
    const auto ticks = game.engine().shell.tickCounter;
    const auto passes = game.engine().shell.idleCounter;
    game.RunFor(1100);
    EXPECT_EQ(game.engine().shell.tickCounter - ticks, 20u);
    EXPECT_EQ(game.engine().shell.idleCounter - passes, 55u);
}

TEST(Pumps, AutoModeLengthensPassesThatRanTheInterpreter) {
    TestGame game({{"main", ":a\n"}});
    game.Start();
    auto& platform = game.platform();
    // AppIdle() advances the simulated clock itself, so the difference is the exact length of one
    // pass and can be compared for equality.
    auto passLength = [&] {
        const auto before = platform.NowMs();
        game.engine().AppIdle();
        return platform.NowMs() - before;
    };
    EXPECT_EQ(passLength(), 20u);
    game.engine().state.variables.S(26) = 5;
    EXPECT_EQ(passLength(), 35u);
    // S(26) is still 5 here, so the drop back to 20 ms comes from the pending wait alone.
    game.engine().state.pacing.waitKind =
        WaitKind::ClearPage;  // nothing runs while a click wait is pending
    EXPECT_EQ(passLength(), 20u);
}

TEST(StartUp, SetsTheSystemValuesAndPlayerNames) {
    TestGame game({{"main", ":a\n"}});
    game.Start();
    EXPECT_EQ(game.S(0), 3);
    EXPECT_EQ(game.S(20), 250);
    EXPECT_EQ(game.S(27), 5);
    EXPECT_EQ(game.S(37), 0xFFFFFF);
    EXPECT_EQ(game.S(80), 400);
    EXPECT_EQ(game.S(50), 1);
    // String variables hold Shift-JIS bytes, two for each of these characters, while the title
    // below is compared as the source file's own text.
    EXPECT_EQ(game.engine().state.variables.strings[0].View(), "\x91\xBE\x98\x59");  // 太郎
    EXPECT_EQ(game.platform().title, "テスト");
    EXPECT_EQ(game.engine().state.script.currentName.View(), "main");
    EXPECT_FALSE(game.engine().availability.saveButton);  // S000 = 3
}

TEST(StartUp, WithoutTheScriptArchiveShowsTheErrorOnceAndTouchesNothingElse) {
    test::TempFolder folder;
    WriteFileAtomically(folder / "vk_gra.vnk", std::string_view("\xff\xff\xff\xff", 4));
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings(diagnostics);
    HeadlessPlatform platform(settings);
    auto engine = std::make_unique<Engine>(platform, diagnostics, EnginePaths{folder.Path(), {}});
    engine->FormCreate();
    // Running the loop after the failed start shows that the error does not come a second time.
    engine->RunMainLoop(1000);
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0].text, "ゲームデータを読み込めません。");
    EXPECT_EQ(platform.errors[0].caption, "Error!");
    EXPECT_TRUE(engine->Closed());
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_TRUE(diagnostics.messages.empty());  // the damaged picture archive was never read
    EXPECT_TRUE(settings.keys.empty());
}

TEST(StartUp, AScriptArchiveWithoutAReadableMainEndsAsAMissingOneDoes) {
    test::TempFolder source;
    test::WriteScriptArchive(source / "whole.vnk",
                             {{"_config", TestGame::DefaultConfig()}, {"main", "\\\n"}});
    const std::vector<std::uint8_t> whole = *ReadWholeFile(source / "whole.vnk");
    test::TempFolder noMainSource;
    test::WriteScriptArchive(noMainSource / "a.vnk", {{"_config", TestGame::DefaultConfig()}});
    // Four ways to have no readable main: the good archive cut to half, a constant fill, its first
    // 8 bytes, and an intact archive holding _config alone. Each has to give the same single error
    // as a missing file.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"truncated", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}},
        {"random bytes", std::vector<std::uint8_t>(4096, 0x5A)},
        {"index only", {whole.begin(), whole.begin() + 8}},
        {"no main", *ReadWholeFile(noMainSource / "a.vnk")},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        WriteFileAtomically(folder / "vk_data.vnk", c.bytes);
        CollectingDiagnostics diagnostics;
        MemorySettingsStore settings(diagnostics);
        HeadlessPlatform platform(settings);
        Engine engine(platform, diagnostics, EnginePaths{folder.Path(), {}});
        engine.FormCreate();
        engine.RunMainLoop(1000);
        ASSERT_EQ(platform.errors.size(), 1u) << c.name;
        EXPECT_EQ(platform.errors[0].text, "ゲームデータを読み込めません。") << c.name;
        EXPECT_TRUE(engine.Closed()) << c.name;
        EXPECT_TRUE(engine.gameDataMissing) << c.name;
    }
}

TEST(Closing, AsksTheQuitQuestionAndCancelKeepsPlaying) {
    TestGame game({{"main", ":a\n"}});
    game.Start();
    game.platform().confirmActor = [](std::string_view, std::string_view) { return false; };
    EXPECT_FALSE(game.engine().Close());
    ASSERT_EQ(game.platform().questions.size(), 1u);
    EXPECT_EQ(game.platform().questions[0].text, "ゲームを終了しますか？");
    EXPECT_TRUE(game.engine().state.pacing.interpreterEnabled);
    game.platform().confirmActor = nullptr;
    EXPECT_TRUE(game.engine().Close());
}

TEST(Closing, DuringAnEffectTheEffectFinishesFirst) {
    TestGame game({{"main", ":a\n"}});
    game.Start();
    // The flag is set by hand in place of a running effect; Close() then answers false, leaves
    // skipRequest at 2 and puts no question.
    game.engine().shell.effectRunning = true;
    EXPECT_FALSE(game.engine().Close());
    EXPECT_EQ(game.engine().shell.skipRequest, 2);
    EXPECT_TRUE(game.platform().questions.empty());
}

TEST(FullScreen, RefusedDesktopLeavesTheGameInItsWindow) {
    TestGame game({{"main", ":a\n"}});
    // Written before Start(), because the stored screen mode is applied there.
    game.settings.Open("Software\\Test")->WriteInteger("test", "SMode", 1);
    game.platform().acceptFullScreen = false;
    game.Start();
    EXPECT_EQ(game.engine().shell.fullScreenState, 0);
    EXPECT_EQ(game.platform().layout, WindowLayout::Windowed);

    TestGame corner({{"main", ":a\n"}});
    corner.settings.Open("Software\\Test")->WriteInteger("test", "SMode", 2);
    corner.Start();
    EXPECT_EQ(corner.platform().layout, WindowLayout::BorderlessCorner);
    EXPECT_EQ(corner.engine().shell.fullScreenState, 0);
}

TEST(CommandAvailability, FollowsS000AndS028) {
    TestGame game({{"main", "!S000=1;S028=1\n"}});
    game.Start();
    game.RunFor(100);
    // A reference, so the checks after UpdateCommandAvailability() see the recomputed flags. The
    // script variables are changed directly below, and the explicit call brings the flags into
    // line with them.
    const auto& a = game.engine().availability;
    EXPECT_TRUE(a.loadButton);
    EXPECT_FALSE(a.saveButton);
    game.engine().state.variables.S(0) = 0;
    game.engine().state.variables.S(28) = 0;
    game.engine().UpdateCommandAvailability();
    EXPECT_TRUE(a.loadItem);
    EXPECT_FALSE(a.saveItem);  // S028 = 0 greys saving whatever S000 says
}

TEST(InstanceLock, SecondHolderIsRefused) {
    test::TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    std::string error;
    auto first = InstanceLock::Acquire("VARNOKTEST", &error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(InstanceLock::Acquire("VARNOKTEST", &error));
    // A lock held elsewhere is an ordinary refusal: the result is empty and so is the error text,
    // which sets it apart from a failure to create the lock.
    EXPECT_TRUE(error.empty());
    first.reset();
    EXPECT_TRUE(InstanceLock::Acquire("VARNOKTEST", &error));
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace varnok
