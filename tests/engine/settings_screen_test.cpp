/*
 * Exercises both faces of the settings command: a configuration screen drawn from the game's own
 * pictures, and the dialog used when those pictures are missing or the player has turned the
 * screen off. OpenSettings returns while the screen is still up, so tests then send mouse events
 * to it; the dialog runs inside OpenSettings, so its actions must be set up beforehand, as a
 * dialogActor or as scheduled input. Closing either one writes back the settings and lets the
 * interpreter go on. Results are read from the engine, from the stored keys and from the presented
 * pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/StateDump.hpp"
#include "core/ShiftJis.hpp"
#include "support/TestGame.hpp"
#include "ui/SettingsDialog.hpp"

namespace varnok {
namespace {

using test::TestGame;

// A game whose configuration screen has its pictures: option rectangles
// down the left, the exits and buttons along the bottom, four 200-pixel bars
// and a knob that shows 10 pixels.
std::string ScreenConfig() {
    return "TITLE:Test\nMAKER_REG:Software\\Test\nGAME_ID:test\nDEFAULT_NAME:A\n"
           "VOLUME1:-100\nVOLUME2:-200\nVOLUME3:-300\nVOLUME4:-400\n"
           "TXW_COLOR:0,0,0\nCFG_GRA:cfgbase,cfghigh\n"
           "CFG_WM_WIN:10,10,60,30\nCFG_WM_FULL:70,10,120,30\n"
           "CFG_GM_NORMAL:10,40,60,60\nCFG_GM_FAST:70,40,120,60\n"
           "CFG_TM_NORMAL:10,70,60,90\nCFG_TM_FAST:70,70,120,90\n"
           "CFG_MS_STOP:10,100,60,120\nCFG_MS_NONE:70,100,120,120\n"
           "CFG_CLOSE:700,550,780,590\nCFG_DETAIL:600,550,680,590\n"
           "CFG_VOL_CVTEST:500,550,580,590\nCFG_VOL_DEFAULT:400,550,480,590\n"
           "CFG_VOL_BAR:200,20\nCFG_VOL_KNOB:cfgknob\n"
           "CFG_VOL1:100,200\nCFG_VOL2:100,250\nCFG_VOL3:100,300\nCFG_VOL4:100,350\nEND\n";
}

// Bar i's left end is at x = 100, its rows at y = 200 + 50 i.
constexpr int kBarX = 100;
// Five pixels below the bar's top edge, well inside its 20-pixel height.
int BarY(int bar) {
    return 200 + 50 * bar + 5;
}

// Returns the game without starting it, so that the picture archive is in place before the
// caller's Start. Without pictures the configuration still names them, which is the case that
// falls back to the dialog.
std::unique_ptr<TestGame> ScreenGame(bool withPictures = true) {
    auto game = std::make_unique<TestGame>(
        std::initializer_list<std::pair<std::string, std::string>>{{"main", "text\n\\\n"}},
        ScreenConfig());
    if (withPictures) {
        Surface knob(20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                std::uint8_t* p = knob.Row(y) + x * 3;
                // The left ten columns are the knob's grey and the right ten its white mask, so
                // the 20-pixel picture shows 10 pixels.
                p[0] = p[1] = p[2] = x < 10 ? 40 : 255;
            }
        // The base is dark (20) and the highlight picture bright (200), so a single pixel tells
        // whether an option is selected.
        test::WriteMediaArchive(
            game->folder / "vk_gra.vnk",
            {{"cfgbase", test::LiteralPackedPicture(test::SolidPicture(800, 600, 20, 20, 20))},
             {"cfghigh", test::LiteralPackedPicture(test::SolidPicture(800, 600, 200, 200, 200))},
             {"cfgknob", test::LiteralPackedPicture(knob)}});
    }
    return game;
}

// Hands the event straight to the engine rather than scheduling it, so its effect can be checked
// at once without running the clock.
void Send(TestGame& game, InputEvent::Kind kind, int x, int y) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    game.engine().DispatchInput(event);
}

void Press(TestGame& game, int x, int y) {
    Send(game, InputEvent::Kind::MouseDown, x, y);
    Send(game, InputEvent::Kind::MouseUp, x, y);
}

// The fallback 12345 is a value no test expects, so a key that was never written cannot pass for a
// stored one. The path and the section match MAKER_REG and GAME_ID in the configuration.
int Stored(TestGame& game, const char* name) {
    return game.settings.Open("Software\\Test")->ReadInteger("test", name, 12345);
}

TEST(ConfigScreen, OpensInsteadOfTheDialogAndHoldsTheGame) {
    auto game = ScreenGame();
    game->Start();
    game->RunFor(300);
    Engine& engine = game->engine();
    const std::uint64_t shownBefore = game->platform().presentCount;
    engine.OpenSettings();
    EXPECT_TRUE(engine.configScreen.Shown());
    EXPECT_TRUE(engine.shell.configScreenShown);
    // The story is held by switching the interpreter off. The engine is not marked busy here,
    // unlike while the dialog is open.
    EXPECT_FALSE(engine.state.pacing.interpreterEnabled);
    EXPECT_FALSE(engine.shell.engineBusy);
    EXPECT_TRUE(game->platform().dialogTitles.empty());
    EXPECT_GT(static_cast<std::uint64_t>(game->platform().presentCount), shownBefore);
    // The highlighted window-mode option shows bright, the full-screen one dark.
    EXPECT_EQ(game->platform().presented.Row(20)[30 * 3], 200);
    EXPECT_EQ(game->platform().presented.Row(20)[90 * 3], 20);
    const std::string dump = StateDumpJson(engine);
    EXPECT_NE(dump.find("\"inputOwner\": \"configScreen\""), std::string::npos);
    EXPECT_NE(dump.find("\"settings\": {\"open\": \"configScreen\""), std::string::npos);
    // The game does not go on meanwhile.
    const auto offset = engine.state.script.readOffset;
    // This point lies outside every rectangle and bar of the screen, so the click changes no
    // setting; it would pass the story's wait if it got through.
    game->Click(400, 300);
    game->RunFor(500);
    EXPECT_EQ(engine.state.script.readOffset, offset);
}

TEST(ConfigScreen, TheDetailRectangleOnlyClosesTheScreen) {
    auto game = ScreenGame();
    game->Start();
    game->RunFor(300);
    Engine& engine = game->engine();
    // A copy, not a reference, since the screen is about to be drawn over. The comparison at the
    // end demands the old picture back byte for byte.
    const Surface before = engine.display.Visible();
    engine.OpenSettings();
    Press(*game, 70, 50);  // graphics mode fast
    Press(*game, 640, 570);
    EXPECT_FALSE(engine.configScreen.Shown());
    EXPECT_TRUE(game->platform().dialogTitles.empty());
    EXPECT_TRUE(engine.state.pacing.interpreterEnabled);
    EXPECT_EQ(engine.settings.graphicsMode, 1);
    EXPECT_EQ(Stored(*game, "GMode"), 1);
    EXPECT_EQ(Stored(*game, "Delay"), 0);
    // No volume was touched, yet the key is there: closing stores the other settings as well, here
    // the VOLUME1 default.
    EXPECT_EQ(Stored(*game, "Vol1"), -100);
    EXPECT_TRUE(engine.display.Visible().Bytes().size() == before.Bytes().size() &&
                std::equal(before.Bytes().begin(), before.Bytes().end(),
                           engine.display.Visible().Bytes().begin()));
}

TEST(ConfigScreen, TheCloseRectangleLeadsOnToTheDialog) {
    auto game = ScreenGame();
    game->Start();
    game->RunFor(300);
    Engine& engine = game->engine();
    int dialogs = 0;
    // Plays the user: the platform calls it with the open dialog during OpenSettings or the
    // closing press. By then the configuration screen must already be gone.
    game->platform().dialogActor = [&](DialogModel& model) {
        ++dialogs;
        EXPECT_FALSE(engine.configScreen.Shown());
        // A cast to a reference throws if the model is some other dialog, so the test cannot pass
        // on the wrong one.
        auto& dialog = dynamic_cast<SettingsDialog&>(model);
        EXPECT_TRUE(dialog.Visible(SettingId::ConfigMode));
        dialog.Set(SettingId::ConfigMode, 1);  // "簡易設定を使わない"
        dialog.Close();
    };
    engine.OpenSettings();
    Press(*game, 740, 570);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(engine.configScreen.Shown());
    EXPECT_TRUE(engine.state.pacing.interpreterEnabled);
    EXPECT_FALSE(engine.shell.engineBusy);
    EXPECT_EQ(Stored(*game, "CONFIG_MODE"), 1);
    // From now on the settings command shows the dialog straight away.
    engine.OpenSettings();
    // The actor is still installed, so the second opening counts again without any press on the
    // screen.
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(engine.configScreen.Shown());
}

TEST(ConfigScreen, KnobsFollowThePointerWithHalfAKnobAtTheLeftEnd) {
    auto game = ScreenGame();
    game->Start();
    Engine& engine = game->engine();
    engine.OpenSettings();
    Send(*game, InputEvent::Kind::MouseDown, kBarX + 100, BarY(0));
    // With a 10-pixel knob the travel is 200 - 10 = 190 pixels, starting at half a knob. At 100
    // that gives (100 - 5) / 190 = 1/2 of the way from -3000 to 0, so -1500.
    EXPECT_EQ(engine.sound.masterVolume, -1500);
    Send(*game, InputEvent::Kind::MouseMove, kBarX + 5, BarY(0));  // within k / 2
    EXPECT_EQ(engine.sound.masterVolume, -3000);
    // Once the knob is held, leaving the bar does not let go of it. The position is clamped to the
    // left end until the button comes up.
    Send(*game, InputEvent::Kind::MouseMove, kBarX - 40, BarY(0) + 100);  // off the bar, held
    EXPECT_EQ(engine.sound.masterVolume, -3000);
    Send(*game, InputEvent::Kind::MouseUp, kBarX - 40, BarY(0));
    Send(*game, InputEvent::Kind::MouseMove, kBarX + 150, BarY(0));  // released: no change
    EXPECT_EQ(engine.sound.masterVolume, -3000);
    Press(*game, kBarX + 199, BarY(3));
    // At 199 the knob would be at 194 of 190 pixels, which is clamped to full volume. The first
    // bar is the master, so bar 3 belongs to volumes[2].
    EXPECT_EQ(engine.settings.volumes[2], 0);  // the fourth bar is the music's
}

TEST(ConfigScreen, DefaultResetsThreeVolumesAndKeepsTheMaster) {
    auto game = ScreenGame();
    game->Start();
    Engine& engine = game->engine();
    engine.OpenSettings();
    for (int bar = 0; bar < 4; ++bar)
        Press(*game, kBarX + 60, BarY(bar));
    // 60 pixels in: (60 - 5) * 3000 / 190 = 868, and -3000 + 868 = -2132.
    EXPECT_EQ(engine.sound.masterVolume, -2132);
    EXPECT_EQ(engine.settings.volumes[0], -2132);
    Press(*game, 440, 570);
    // The defaults cover volumes[0] to volumes[2], so the master stays where the knob left it.
    EXPECT_EQ(engine.sound.masterVolume, -2132);
    EXPECT_EQ(engine.settings.volumes[0], -100);
    EXPECT_EQ(engine.settings.volumes[1], -200);
    EXPECT_EQ(engine.settings.volumes[2], -300);
    Press(*game, 640, 570);
    EXPECT_EQ(Stored(*game, "Vol2"), -200);
}

TEST(ConfigScreen, FullScreenIsSwitchedWhenTheScreenCloses) {
    auto game = ScreenGame();
    game->Start();
    Engine& engine = game->engine();
    engine.OpenSettings();
    Press(*game, 80, 20);
    // The press only selects the option. The window changes layout, and SMode is stored, when the
    // screen is closed.
    EXPECT_EQ(game->platform().layout, WindowLayout::Windowed);
    Press(*game, 640, 570);
    EXPECT_EQ(game->platform().layout, WindowLayout::FullScreen);
    EXPECT_EQ(engine.shell.fullScreenState, 1);
    EXPECT_EQ(Stored(*game, "SMode"), 1);
}

TEST(ConfigScreen, MissingPicturesFallBackToTheDialog) {
    auto game = ScreenGame(false);
    game->Start();
    // Must be set before OpenSettings, because the dialog is shown and answered within that call.
    game->platform().dialogActor = [](DialogModel& model) { model.Accept(); };
    game->engine().OpenSettings();
    EXPECT_FALSE(game->engine().configScreen.Shown());
    ASSERT_EQ(game->platform().dialogTitles.size(), 1u);
    // Titles reach the platform in Shift-JIS, so the expected text is converted before comparing.
    EXPECT_EQ(game->platform().dialogTitles[0], *sjis::FromUtf8("設定"));
    EXPECT_TRUE(game->engine().state.pacing.interpreterEnabled);
}

TEST(SettingsDialog, AVolumeOnlyChangeLeavesTheTextWindowAlone) {
    TestGame game({{"main", "text\n\\\n"}});
    game.Start();
    game.RunFor(300);
    Engine& engine = game.engine();
    game.platform().dialogActor = [&](DialogModel& model) {
        auto& dialog = dynamic_cast<SettingsDialog&>(model);
        EXPECT_TRUE(engine.shell.engineBusy);
        // The engine's pointer to the dialog is set only while it is open; after OpenSettings it
        // is null again.
        EXPECT_EQ(engine.settingsDialog, &dialog);
        dialog.Set(SettingId::VoiceVolume, -800);
        dialog.Set(SettingId::MasterVolume, -2000);
        dialog.Close();
    };
    const int presents = game.platform().presentCount;
    engine.OpenSettings();
    // An unchanged count shows that the volume changes caused no redraw.
    EXPECT_EQ(game.platform().presentCount, presents);
    EXPECT_FALSE(engine.shell.textSettingsChanged);
    EXPECT_EQ(engine.settings.volumes[0], -800);
    EXPECT_EQ(engine.sound.masterVolume, -2000);
    EXPECT_EQ(engine.settingsDialog, nullptr);
    // The master volume is the device's: a new run starts at full level.
    TestGame again({{"main", "text\n\\\n"}});
    // Carries the stored keys over to a second game before its Start, where they are read. The
    // voice volume comes back as -800, the master does not.
    again.settings.keys = game.settings.keys;
    again.Start();
    EXPECT_EQ(again.engine().sound.masterVolume, 0);
    EXPECT_EQ(again.engine().settings.volumes[0], -800);
}

TEST(SettingsDialog, AFontChangeRebuildsTheTextWindowWhenTheDialogCloses) {
    TestGame game({{"main", "text\n\\\n"}});
    game.Start();
    game.RunFor(300);
    game.platform().dialogActor = [](DialogModel& model) {
        auto& dialog = dynamic_cast<SettingsDialog&>(model);
        dialog.Set(SettingId::Bold, 1);
        dialog.Set(SettingId::GraphicsMode, 1);
        dialog.Close();
    };
    const int presents = game.platform().presentCount;
    EXPECT_EQ(game.engine().settings.graphicsMode, 0);
    game.engine().OpenSettings();
    // The new font has to be drawn, so at least one more picture is presented than before the
    // dialog.
    EXPECT_GT(game.platform().presentCount, presents);
    EXPECT_EQ(game.engine().settings.fontBold, 1);
    EXPECT_EQ(game.engine().settings.graphicsMode, 1);  // read back at the close
}

InputEvent Typed(std::uint16_t character) {
    InputEvent event;
    event.kind = InputEvent::Kind::Character;
    event.character = character;
    return event;
}

TEST(SettingsDialog, AHeadlessRunDrivesTheDialogFromItsInput) {
    TestGame game({{"main", "text\n\\\n"}});
    game.Start();
    game.RunFor(300);
    HeadlessPlatform& platform = game.platform();
    // The keystrokes are queued before OpenSettings, which does not return until the dialog has
    // closed. Eleven characters 20 ms apart put the last one 320 ms from now.
    std::uint64_t at = platform.NowMs() + 100;
    for (const char c : std::string("RC_MODE=2\r\r"))
        platform.Schedule(at += 20, Typed(c));
    game.engine().OpenSettings();
    EXPECT_EQ(game.engine().settings.rightClickMode, 2);
    // The clock has passed the last keystroke, so the dialog waited for its input instead of
    // closing early.
    EXPECT_GE(platform.NowMs(), at);
    EXPECT_TRUE(game.engine().state.pacing.interpreterEnabled);
}

TEST(SettingsDialog, ARunThatEndsWithTheDialogOpenDumpsIt) {
    TestGame game({{"main", "text\n\\\n"}});
    game.Start();
    HeadlessPlatform& platform = game.platform();
    platform.Schedule(platform.NowMs() + 50, Typed('G'));
    // One letter does not finish the dialog, so it stays open until this time, and the callback
    // takes its dump just before the hold ends.
    platform.holdDialogsUntilMs = platform.NowMs() + 5000;
    std::string dump;
    platform.onDialogHeldAtEnd = [&](DialogModel&) { dump = StateDumpJson(game.engine()); };
    game.engine().OpenSettings();
    EXPECT_EQ(platform.NowMs(), *platform.holdDialogsUntilMs);
    // The dialog is not an overlay among the screens: the input owner is still the story, and only
    // the settings entry shows that it is open.
    EXPECT_NE(dump.find("\"inputOwner\": \"story\""), std::string::npos);
    EXPECT_NE(dump.find("\"settings\": {\"open\": \"dialog\", \"values\": {\"SMode\": 0"),
              std::string::npos)
        << dump;
    EXPECT_NE(StateDumpJson(game.engine()).find("\"settings\": {\"open\": \"none\"}"),
              std::string::npos);
}

}  // namespace
}  // namespace varnok
