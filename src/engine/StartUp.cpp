#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

namespace {

constexpr const char* kMissingDataMessage = "ゲームデータを読み込めません。";

// Save files go beside the archives when the game folder is writable, else
// into the user's data folder under the game's id.
std::filesystem::path ChooseSaveFolder(const std::filesystem::path& gameFolder,
                                       std::string_view gameId) {
    if (::access(gameFolder.c_str(), W_OK) == 0) return gameFolder;
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    std::string id = sjis::ToUtf8(gameId);
    for (auto& c : id)
        if (c == '/' || c == '\\') c = '_';
    if (id.empty() || id == "." || id == "..") id = "_game";
    return base / "varnok" / id;
}

void ReadConfiguration(Engine& engine) {
    if (!engine.scripts.LoadData("_config")) {
        engine.diagnostics.Warning("the game has no \"_config\" script; using empty defaults");
        engine.config = GameConfig{};
        return;
    }
    engine.config = ParseGameConfig(engine.scripts.data.Bytes(), engine.diagnostics);
}

}  // namespace

void Engine::StartUp() {
    // The pixel kernels pick their instruction set when graphics exist.
    random.Seed(platform.WallClockSeconds());
    Variables& variables = state.variables;
    for (int i = 0; i < kSavedSystemValues; ++i)
        variables.S(i) = 0;
    shell.waveDevicePresent = platform.HasAudioOutput();

    if (!FindFileIgnoringCase(paths.gameFolder, "vk_data.vnk")) {
        ReportGameDataMissing("no vk_data.vnk in " + paths.gameFolder.string());
        return;
    }

    archives.OpenScriptArchives(paths.gameFolder, diagnostics);
    // A script archive that is there but damaged, or lacks the story's
    // start, leaves nothing to play: the same end as a missing archive
    // rather than a black window for ever. What was wrong with the archive
    // has been warned of as it was read.
    if (!scripts.Read("main")) {
        ReportGameDataMissing("no readable \"main\" script in the script archives of " +
                              paths.gameFolder.string());
        return;
    }
    ReadConfiguration(*this);

    if (paths.saveFolder.empty())
        paths.saveFolder = ChooseSaveFolder(paths.gameFolder, config.gameId);
    saves.SetFolder(paths.saveFolder);
    const Size desktop = platform.DesktopSize();
    const Size window = platform.WindowSize();
    settings = ReadPlayerSettings(platform.Settings(), config,
                                  {desktop.width, desktop.height, window.width, window.height});
    platform.MoveWindow({settings.left, settings.top});
    platform.SetTitle(sjis::ToUtf8(config.title));
    variables.S(SystemValue::NamesChanged) = settings.namesChanged ? 1 : 0;
    variables.S(SystemValue::DatePanel) = settings.datePanel;
    variables.S(SystemValue::TextWindowStyle) = settings.textWindowStyle;

    // The display and the screen surface are black already: a new surface
    // is (Surface.hpp), and nothing has drawn on them yet. Filling them
    // again would only map their pages a moment before the first idle pass
    // fills and shows them.
    archives.OpenMediaArchives(paths.gameFolder, settings.cdDirectory, config, diagnostics);
    // The text window and the story font. The window's pictures, the font's
    // face and the choice buttons are read when first drawn.
    textWindow.Create();
    quickButtons.Load();

    ResetWaits();
    variables.e.ClearAll();
    variables.f.ClearAll();
    variables.cgSeen.ClearAll();
    variables.recollectionUnlocked.ClearAll();
    variables.ClearValues();

    variables.S(SystemValue::ClearCount) = settings.clearCount;
    for (int i = 0; i < kGlobalValueCount; ++i)
        variables.G(i) = settings.globals[static_cast<std::size_t>(i)];
    saves.SaveSystemData(true);
    state.backlog.Clear();

    variables.S(SystemValue::SaveLoadPermission) = 3;
    variables.S(SystemValue::MusicPlaying) = 0;
    variables.S(SystemValue::StartUpEight) = 8;
    UpdateCommandAvailability();
    variables.S(SystemValue::OverlayAboveSprites) = 250;
    variables.S(SystemValue::OverlayLeft) = 550;
    variables.S(SystemValue::LastAutoSpeed) = 5;
    variables.S(SystemValue::EmoteX) = 520;
    variables.S(SystemValue::EmoteY) = 30;
    textWindow.SetTextColour(0xFFFFFF);
    state.page.Clear();
    ResetSpriteMotion();

    state.textWindowOpen = false;
    variables.S(SystemValue::FullScreenText) = 0;
    shell.systemMenuMode = 0;
    shell.backlogOpen = 0;
    variables.S(SystemValue::ChoiceRecording) = 0;
    variables.S(SystemValue::ChoicesRecorded) = 0;
    variables.S(SystemValue::ChoiceReplayAt) = 0;
    state.pageHistory.Clear();
    shell.effectRunning = false;
    shell.skipRequest = 0;

    for (auto& slot : variables.strings)
        slot.Clear();
    variables.strings[0].Assign(settings.playerName);
    variables.strings[1].Assign(settings.playerName2);
    variables.S(SystemValue::StartUpZero31) = 0;

    shell.startPending = true;
    scene.ReadCompositeSprites();
    viewerLists = scripts.LoadData("view") ? ParseViewerLists(scripts.data.Bytes()) : ViewerLists{};
    effectSet.meter.LoadFrames();
    cursors.Load(paths.gameFolder);
    selectionTree.Load();
    recollection.Load();
}

void Engine::ReportGameDataMissing(const std::string& why) {
    std::fprintf(stderr, "varnok: %s (%s)\n", kMissingDataMessage, why.c_str());
    platform.ShowError(kMissingDataMessage, "Error!");
    shell.quitRequested = true;
    gameDataMissing = true;
}

void Engine::StartGame() {
    if (shell.quitRequested) {
        Close();
        return;
    }
    display.ShowSolid(0, 0, 0);
    scene.screen.CopyFrom(display.Visible());
    if (startFullScreen && settings.screenMode == 0) settings.screenMode = 1;
    if (settings.screenMode != 0) EnterFullScreen();
    state.callStack.depth = 0;
    state.script.currentName.Assign("main");
    if (!LoadMainScript("main"))
        diagnostics.Warning("the game has no \"main\" script; nothing to play");
    // Its result is not acted on: without a device sound just stays off.
    sound.InitSound();
}

}  // namespace varnok
