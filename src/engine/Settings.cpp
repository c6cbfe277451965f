/*
 * Connects the settings with the running engine. EngineSettingsHost passes the dialog's requests
 * on to sound, music, text window, variables and the settings store. OpenSettings chooses between
 * the configuration screen made of pictures and the plain dialog; after the dialog, ApplySettings
 * brings text and display into line with the new values, ending in SwitchDisplayMode. The
 * engineBusy flag is raised around the blocking parts to hold the game's own work back.
 */
#include "engine/Engine.hpp"
#include "engine/SettingsHost.hpp"
#include "platform/Platform.hpp"
#include "resources/SettingsStore.hpp"
#include "text/FontFamilyList.hpp"

namespace varnok {

// Values are filed under the maker's registry path in a section named after the game id, the same
// place ApplySettings reads from.
void EngineSettingsHost::StoreInteger(std::string_view name, int value) {
    auto key = engine_.platform.Settings().Open(engine_.config.makerRegistryPath);
    key->WriteInteger(engine_.config.gameId, name, value);
}

void EngineSettingsHost::StoreText(std::string_view name, std::string_view value) {
    auto key = engine_.platform.Settings().Open(engine_.config.makerRegistryPath);
    key->WriteString(engine_.config.gameId, name, value);
}

// Just stores the number; ApplyVolumes is the separate step that passes volumes on to the sound.
void EngineSettingsHost::SetMasterVolume(int volume) {
    engine_.sound.masterVolume = volume;
}

void EngineSettingsHost::ApplyVolumes() {
    engine_.sound.ApplyVolumes();
}

void EngineSettingsHost::RestartMusic() {
    engine_.music.RestartMusic();
}

void EngineSettingsHost::ApplyFont() {
    engine_.textWindow.ApplyFont();
}

void EngineSettingsHost::PlayVoiceSample() {
    engine_.sound.PlaySoundByName("SAMPLECV");
}

void EngineSettingsHost::SetAutoSpeed(int speed) {
    Variables& v = engine_.state.variables;
    v.S(SystemValue::LastAutoSpeed) = speed;
    // A running auto mode takes the new speed at once.
    if (v.S(SystemValue::AutoSpeed) != 0) v.S(SystemValue::AutoSpeed) = speed;
}

void EngineSettingsHost::SetValueVariable(int index, int value) {
    engine_.state.variables.V(index) = value;
}

// The interpreter is stopped before either form opens. The dialog path starts it again below,
// while a successfully opened configuration screen returns with it still stopped.
void Engine::OpenSettings() {
    // A second request while the configuration screen is up changes nothing.
    if (shell.configScreenShown) return;
    sound.PlayUnlessSkipping("SSE07");
    shell.engineBusy = true;
    state.pacing.interpreterEnabled = false;
    if (config.configPictures[0].empty() || config.configPictures[1].empty())
        settings.configMode = 1;  // for this run: there is no screen to show
    // Mode 1 means the dialog. Any other value tries the screen, with the busy flag lowered first
    // because the screen runs on after this method has returned instead of blocking in it.
    if (settings.configMode != 1) {
        shell.engineBusy = false;
        if (configScreen.Open()) return;
        // Pictures that cannot be loaded: the dialog instead, as if the
        // screen had never been configured.
        shell.engineBusy = true;
    }
    // Blocks until the dialog is closed, so the two lines after it mark the point where the game
    // goes on.
    RunSettingsDialog();
    state.pacing.interpreterEnabled = true;
    shell.engineBusy = false;
}

void Engine::RunSettingsDialog() {
    // The earlier flag is restored at the end rather than cleared: called from OpenSettings it is
    // already true and must stay so until that method lowers it.
    const bool busy = shell.engineBusy;
    shell.engineBusy = true;
    EngineSettingsHost host(*this);
    SettingsDialog::Opening opening;
    opening.masterVolume = sound.masterVolume;
    opening.autoSpeed = state.variables.S(SystemValue::LastAutoSpeed);
    // The three scene variants are the variables 200, 201 and 202.
    for (int i = 0; i < 3; ++i)
        opening.sceneVariants[static_cast<std::size_t>(i)] = state.variables.V(200 + i);
    opening.configScreenAvailable = !config.configPictures[0].empty();
    if (fontFamilies) opening.fontNames = fontFamilies->JapaneseFamilies();
    SettingsDialog dialog(settings, config, host, std::move(opening));
    // Points at a local object, valid just while the modal loop runs, and therefore reset to null
    // right after it.
    settingsDialog = &dialog;
    {
        BlockingScope scope(*this, "dialog");
        // The modal loop holds control, so the callback keeps timer ticks coming and music goes on
        // under the dialog.
        platform.RunModalDialog(dialog, [this] { ServiceTimer(); });
    }
    settingsDialog = nullptr;
    // Has to be read from the dialog before ApplySettings, which acts on this flag and clears it.
    shell.textSettingsChanged = dialog.TextSettingsChanged();
    ApplySettings();
    shell.engineBusy = busy;
}

void Engine::ApplySettings() {
    if (shell.textSettingsChanged) {
        shell.textSettingsChanged = false;
        textWindow.RetintWindow();
        textWindow.ApplyFont();
        // The scene is presented again just in story mode without choices, so other screens are
        // not drawn over.
        if (state.pacing.screenMode == ScreenMode::Story && shell.choiceMode == ChoiceMode::None)
            scene.PresentScene(4);
    }
    {
        // Reads back what the store holds, with the current value as the default, so an entry that
        // is absent changes nothing. The block lets go of the key before SwitchDisplayMode opens
        // one itself.
        auto key = platform.Settings().Open(config.makerRegistryPath);
        settings.delay = key->ReadInteger(config.gameId, "Delay", settings.delay);
        settings.graphicsMode = key->ReadInteger(config.gameId, "GMode", settings.graphicsMode);
        settings.screenMode = key->ReadInteger(config.gameId, "SMode", settings.screenMode);
    }
    SwitchDisplayMode();
}

void Engine::StoreConfigScreenSettings() {
    auto key = platform.Settings().Open(config.makerRegistryPath);
    const std::string& section = config.gameId;
    key->WriteInteger(section, "GMode", settings.graphicsMode);
    key->WriteInteger(section, "SMode", settings.screenMode);
    key->WriteInteger(section, "Seen", settings.seen);
    // Any delay other than 0 is stored as 1: a value of 3 becomes 1 in the store while the one in
    // memory stays 3.
    key->WriteInteger(section, "Delay", settings.delay == 0 ? 0 : 1);
    key->WriteInteger(section, "Vol1", settings.volumes[0]);
    key->WriteInteger(section, "Vol2", settings.volumes[1]);
    key->WriteInteger(section, "Vol3", settings.volumes[2]);
}

// Compares the wanted mode with the one in effect and returns without a write if they agree.
// Otherwise the current mode is left first, then the new one entered.
void Engine::SwitchDisplayMode() {
    const int wanted = settings.screenMode;
    // The mode in effect is derived from the shell: 1 for full screen, 2 for the corner window, 0
    // for the normal window. Full screen wins if both marks are set.
    const int current = shell.fullScreenState == 1 ? 1 : (shell.cornerWindow ? 2 : 0);
    if (wanted == current) return;
    const bool busy = shell.engineBusy;
    shell.engineBusy = true;
    if (current == 1) {
        // The waits around the change pump events, so window messages are still handled; the
        // raised busy flag keeps game work out meanwhile.
        WaitPumping(100);
        LeaveFullScreen();
    } else if (current == 2) {
        // The corner window is left for the window as full screen is.
        shell.cornerWindow = false;
        platform.SetWindowLayout(WindowLayout::Windowed);
        platform.MoveWindow({savedWindow.left, savedWindow.top});
    }
    if (wanted != 0) {
        EnterFullScreen();
        WaitPumping(100);
    }
    shell.engineBusy = busy;
    // Stored after the switch, so the next start finds the mode that was asked for.
    auto key = platform.Settings().Open(config.makerRegistryPath);
    key->WriteInteger(config.gameId, "SMode", wanted);
}

}  // namespace varnok
