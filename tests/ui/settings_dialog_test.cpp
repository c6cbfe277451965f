/*
 * Opens the settings dialog over player settings, the game's config and a host that records
 * requests, then checks where a change ends up. Depending on the control, it may be written to the
 * settings object, stored under a text key, passed to a value variable, applied through a host
 * call, or several of these at once. The dialog works on the fixture's own settings, so tests
 * prepare fields before Make and read results from the same object. The last test covers the text
 * speed preview, which is worked out from the elapsed milliseconds passed in.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ShiftJis.hpp"
#include "platform/InputEvent.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/format/GameConfig.hpp"
#include "ui/SettingsDialog.hpp"
#include "ui/TextSpeedPreview.hpp"

namespace varnok {
namespace {

std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8).value();
}

// Records what the dialog asks of the engine.
struct RecordingHost final : SettingsDialogHost {
    // A repeated name overwrites its entry, so stored.size() counts different keys and not calls.
    void StoreInteger(std::string_view name, int value) override {
        stored[std::string(name)] = value;
    }
    void StoreText(std::string_view name, std::string_view value) override {
        texts[std::string(name)] = std::string(value);
    }
    // Keeps the last value passed, as SetAutoSpeed does, whereas the effects without an argument
    // count their calls, so that a test can tell one run from two or none.
    void SetMasterVolume(int volume) override { master = volume; }
    void ApplyVolumes() override { ++volumeApplies; }
    void RestartMusic() override { ++musicRestarts; }
    void ApplyFont() override { ++fontApplies; }
    void PlayVoiceSample() override { ++samples; }
    void SetAutoSpeed(int speed) override { autoSpeed = speed; }
    void SetValueVariable(int index, int value) override { variables[index] = value; }

    // Reading a missing key with [] adds it with the value 0, so checks that something was not
    // stored use empty, count or size.
    std::map<std::string, int> stored;
    std::map<std::string, std::string> texts;
    std::map<int, int> variables;
    int master = 0, volumeApplies = 0, musicRestarts = 0, fontApplies = 0, samples = 0;
    int autoSpeed = 0;
};

class SettingsDialogTest : public ::testing::Test {
  protected:
    SettingsDialogTest() {
        // The game's colours differ from the player's below (red 10 against 200, alpha 128 against
        // 50), which shows whether a value came from the config or from the settings.
        config.textWindowRed = 10;
        config.textWindowGreen = 20;
        config.textWindowBlue = 30;
        config.textWindowAlpha = 128;
        settings.windowRed = 200;
        settings.windowAlpha = 50;
        settings.fontName = Sjis("ＭＳ ゴシック");
    }
    // The master volume comes in through the opening values because it is not one of the stored
    // settings. The font list leaves out the font set in the constructor, so the dialog has to add
    // that one itself.
    SettingsDialog Make(bool configScreen = false) {
        SettingsDialog::Opening opening;
        opening.masterVolume = -500;
        opening.configScreenAvailable = configScreen;
        opening.fontNames = {Sjis("IPAゴシック"), Sjis("IPA明朝")};
        return SettingsDialog(settings, config, host, opening);
    }

    GameConfig config;
    PlayerSettings settings;
    RecordingHost host;
};

TEST_F(SettingsDialogTest, OpensWithTheEngineValuesAndRunsNoEffects) {
    settings.graphicsMode = 1;
    settings.delay = 7;  // any non-zero value shows as "fast"
    SettingsDialog dialog = Make();
    EXPECT_EQ(dialog.Title(), Sjis("設定"));
    EXPECT_EQ(dialog.ClientWidth(), 407);
    EXPECT_EQ(dialog.ClientHeight(), 336);
    EXPECT_EQ(dialog.Value(SettingId::GraphicsMode), 1);
    EXPECT_EQ(dialog.Value(SettingId::Delay), 1);
    EXPECT_EQ(dialog.Value(SettingId::MasterVolume), -500);
    EXPECT_EQ(dialog.Value(SettingId::WindowRed), 200);
    // Filling the controls at the start must not count as a change, or opening the dialog would
    // already store values and run effects.
    EXPECT_TRUE(host.stored.empty());
    EXPECT_EQ(host.fontApplies, 0);
    EXPECT_FALSE(dialog.TextSettingsChanged());
    // The current font heads the list when the machine lacks it.
    ASSERT_EQ(dialog.FontNames().size(), 3u);
    EXPECT_EQ(dialog.FontNames()[0], Sjis("ＭＳ ゴシック"));
}

TEST_F(SettingsDialogTest, CaptionsAreTheGames) {
    EXPECT_EQ(SettingsTexts::Page(SettingsPage::System), Sjis("システム設定"));
    EXPECT_EQ(SettingsTexts::Page(SettingsPage::Sound), Sjis("音設定"));
    EXPECT_EQ(SettingsTexts::Page(SettingsPage::Text), Sjis("テキスト設定"));
    EXPECT_EQ(SettingsTexts::Page(SettingsPage::Copyright), Sjis("著作権表示"));
    EXPECT_EQ(SettingsControl(SettingId::MemorySave).caption,
              Sjis("メモリ使用を節約する（推奨しません）"));
    EXPECT_EQ(SettingsControl(SettingId::RightClick).items[4], Sjis("パニック"));
    EXPECT_EQ(SettingsControl(SettingId::CtrlShift).items[1], Sjis("Ctrl-オート Shift-スキップ"));
    EXPECT_EQ(SettingsTexts::kWindowSliders, Sjis("R       G       B        透過"));
    EXPECT_EQ(SettingsTexts::kClose, Sjis("閉じる"));
}

TEST_F(SettingsDialogTest, ChangesTakeEffectAtOnceOrAreOnlyStored) {
    SettingsDialog dialog = Make();
    dialog.Set(SettingId::RightClick, 3);
    EXPECT_EQ(settings.rightClickMode, 3);
    EXPECT_EQ(host.stored["RC_MODE"], 3);
    // Read back by the engine when the dialog closes, not before.
    dialog.Set(SettingId::GraphicsMode, 1);
    EXPECT_EQ(settings.graphicsMode, 0);
    EXPECT_EQ(host.stored["GMode"], 1);
    dialog.Set(SettingId::Music, 0);
    EXPECT_EQ(settings.musicEnabled, 0);
    EXPECT_EQ(host.musicRestarts, 1);
    // This control writes to the value variable with index 201 and creates no text key for it.
    dialog.Set(SettingId::Variant2, 2);
    EXPECT_EQ(host.variables[201], 2);
    EXPECT_EQ(host.stored.count("V201"), 0u);
}

TEST_F(SettingsDialogTest, TheMasterVolumeIsAppliedButNeverStored) {
    SettingsDialog dialog = Make();
    dialog.Set(SettingId::MasterVolume, -2000);
    EXPECT_EQ(host.master, -2000);
    EXPECT_EQ(host.volumeApplies, 1);
    dialog.Set(SettingId::MusicVolume, -9999);  // clamped to the bar
    // The array counts from 0 and the keys from 1, so volumes[2] belongs to Vol3.
    EXPECT_EQ(settings.volumes[2], -3000);
    EXPECT_EQ(host.stored["Vol3"], -3000);
    // Vol3 is the single entry, which shows that the master volume set earlier left none.
    EXPECT_EQ(host.stored.size(), 1u);
    EXPECT_FALSE(dialog.TextSettingsChanged());
}

TEST_F(SettingsDialogTest, FontAndWindowControlsMarkTheTextSettingsChanged) {
    struct Case {
        SettingId id;
        int value;
        // Expected ApplyFont calls: 1 for the font controls, 0 for the window colours, although
        // both kinds mark the text settings as changed.
        int fontApplies;
    };
    for (const Case c : {Case{SettingId::Bold, 1, 1},
                         {SettingId::FontSize, 30, 1},
                         {SettingId::WindowBlue, 99, 0},
                         {SettingId::WindowAlpha2, 7, 0}}) {
        // A new host starts its counters at 0 for this case. The settings are shared by all
        // rounds, so the checks after the loop still see the font size and the blue value.
        RecordingHost fresh;
        SettingsDialog::Opening opening;
        SettingsDialog dialog(settings, config, fresh, opening);
        dialog.Set(c.id, c.value);
        EXPECT_TRUE(dialog.TextSettingsChanged()) << static_cast<int>(c.id);
        EXPECT_EQ(fresh.fontApplies, c.fontApplies) << static_cast<int>(c.id);
    }
    EXPECT_EQ(settings.fontSize, 24);  // a typed 30 is clamped to 18 .. 24
    EXPECT_EQ(settings.windowBlue, 99);

    SettingsDialog dialog = Make();
    dialog.SetFontName(Sjis("IPA明朝"));
    EXPECT_EQ(settings.fontName, Sjis("IPA明朝"));
    EXPECT_EQ(host.texts["FontName"], Sjis("IPA明朝"));
    EXPECT_TRUE(dialog.TextSettingsChanged());
}

TEST_F(SettingsDialogTest, DefaultPutsTheGamesWindowColoursBack) {
    SettingsDialog dialog = Make();
    // Besides the settings, the button must update the control's own value and the stored key; all
    // three are checked for alpha, which goes from 50 to 128.
    dialog.PressWindowDefault();
    EXPECT_EQ(settings.windowRed, 10);
    EXPECT_EQ(settings.windowGreen, 20);
    EXPECT_EQ(settings.windowBlue, 30);
    EXPECT_EQ(settings.windowAlpha, 128);
    EXPECT_EQ(dialog.Value(SettingId::WindowAlpha), 128);
    EXPECT_EQ(host.stored["TXBG_A"], 128);
    EXPECT_TRUE(dialog.TextSettingsChanged());
}

TEST_F(SettingsDialogTest, HiddenControlsAndTheConfigScreenChoice) {
    EXPECT_FALSE(Make().Visible(SettingId::ConfigMode));
    SettingsDialog dialog = Make(true);
    EXPECT_TRUE(dialog.Visible(SettingId::ConfigMode));
    // The config screen flag is on here, and these controls stay hidden all the same.
    EXPECT_FALSE(dialog.Visible(SettingId::MaleVoices));
    EXPECT_FALSE(dialog.Visible(SettingId::Category3));
    EXPECT_FALSE(dialog.Visible(SettingId::WindowAlpha2));
    EXPECT_TRUE(dialog.Visible(SettingId::VoiceThrough));
}

TEST_F(SettingsDialogTest, FullScreenKeepsAStoredCornerWindow) {
    settings.screenMode = 2;
    SettingsDialog dialog = Make();
    // Choosing 1 while 2 is held leaves the control at 2 and stores nothing. Choosing 0 is a real
    // change and is stored under SMode.
    dialog.Set(SettingId::ScreenMode, 1);
    EXPECT_EQ(dialog.Value(SettingId::ScreenMode), 2);
    EXPECT_TRUE(host.stored.empty());
    dialog.Set(SettingId::ScreenMode, 0);
    EXPECT_EQ(host.stored["SMode"], 0);
}

InputEvent Char(char c) {
    InputEvent event;
    event.kind = InputEvent::Kind::Character;
    // The cast keeps bytes from 80 upwards positive where char is signed.
    event.character = static_cast<std::uint8_t>(c);
    return event;
}

TEST_F(SettingsDialogTest, TypedLinesSetControlsAndAnEmptyLineCloses) {
    SettingsDialog dialog = Make();
    // Four lines, each ended by a carriage return. The first two set controls, with vol2 reaching
    // volumes[1]; the unknown name and the value that is no number are skipped, which leaves two
    // stored keys and an open dialog.
    for (const char c : std::string("wheel_mode=1\rvol2=-700\rnonsense=3\rSeen=x\r"))
        dialog.TakeInput(Char(c));
    EXPECT_EQ(settings.wheelMode, 1);
    EXPECT_EQ(settings.volumes[1], -700);
    EXPECT_EQ(host.stored.size(), 2u);
    EXPECT_FALSE(dialog.Done());
    // The previous return ended its line, so this one ends an empty line, and that closes the
    // dialog.
    dialog.TakeInput(Char('\r'));
    EXPECT_TRUE(dialog.Done());
}

TEST(TextSpeedPreview, TypesAsTheStoryDoesAndWaitsForAutoMode) {
    EXPECT_EQ(PreviewTextSpeed(10, true, 0, 0).characters, 0);
    EXPECT_EQ(PreviewTextSpeed(10, true, 0, 119).characters, 5);
    // With auto speed 0 the finished text stays at 10 characters and does not start again, however
    // long it has been shown.
    EXPECT_EQ(PreviewTextSpeed(10, true, 0, 100000).characters, 10);
    // With the second argument false the whole text is there from the first millisecond.
    EXPECT_EQ(PreviewTextSpeed(10, false, 0, 0).characters, 10);
    // Auto speed 5: 35 ms a character, then (10 / 17 + 12) ticks of 55 ms.
    EXPECT_EQ(PreviewTextSpeed(10, true, 5, 349).characters, 9);
    EXPECT_TRUE(PreviewTextSpeed(10, true, 5, 350).waiting);
    // 10 / 17 is 0 in whole numbers, so the wait is 12 * 55 = 660 ms and the text starts over at
    // 1010.
    EXPECT_EQ(PreviewTextSpeed(10, true, 5, 350 + 660).characters, 0);  // again
}

}  // namespace
}  // namespace varnok
