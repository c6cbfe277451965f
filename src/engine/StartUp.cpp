#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"
#include "resources/ScriptLoader.hpp"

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
    if (!LoadScript(engine, "_config", ScriptTarget::Data)) {
        engine.diagnostics.Warning("the game has no \"_config\" script; using empty defaults");
        engine.config = GameConfig{};
        return;
    }
    engine.config = ParseGameConfig(engine.dataScript.Bytes(), engine.diagnostics);
}

}  // namespace

void Engine::StartUp() {
    // The pixel kernels pick their instruction set when graphics exist.
    random.Seed(platform.WallClockSeconds());
    for (int i = 0; i < 200; ++i)
        variables.S(i) = 0;
    shell.waveDevicePresent = platform.HasAudioOutput();

    if (!FindFileIgnoringCase(paths.gameFolder, "vk_data.vnk")) {
        std::fprintf(stderr, "varnok: %s (no vk_data.vnk in %s)\n", kMissingDataMessage,
                     paths.gameFolder.string().c_str());
        platform.ShowError(kMissingDataMessage, "Error!");
        shell.quitRequested = true;
        gameDataMissing = true;
        return;
    }

    archives.OpenScriptArchives(paths.gameFolder, diagnostics);
    ReadConfiguration(*this);

    if (paths.saveFolder.empty())
        paths.saveFolder = ChooseSaveFolder(paths.gameFolder, config.gameId);
    const Size desktop = platform.DesktopSize();
    const Size window = platform.WindowSize();
    settings = ReadPlayerSettings(platform.Settings(), config,
                                  {desktop.width, desktop.height, window.width, window.height});
    platform.MoveWindow({settings.left, settings.top});
    platform.SetTitle(sjis::ToUtf8(config.title));
    variables.S(6) = settings.namesChanged ? 1 : 0;
    variables.S(50) = settings.datePanel;
    variables.S(51) = settings.textWindowStyle;

    display.Fill(0, 0, 0);
    scene.screen.Fill(0, 0, 0);
    archives.OpenMediaArchives(paths.gameFolder, settings.cdDirectory, config, diagnostics);
    // The text window's pictures and the story font; the name plates and the
    // button pictures load here once the buttons exist.
    textWindow.Create();

    ResetWaits();
    variables.e.ClearAll();
    variables.f.ClearAll();
    variables.cgSeen.ClearAll();
    variables.recollectionUnlocked.ClearAll();
    variables.ClearValues();

    variables.S(100) = settings.clearCount;
    for (int i = 0; i < kGlobalValueCount; ++i)
        variables.G(i) = settings.globals[static_cast<std::size_t>(i)];
    // The system data (read marks, event flags, seen pictures) loads here
    // once saving exists.
    backlog.Clear();

    variables.S(0) = 3;
    variables.S(5) = 0;
    variables.S(8) = 8;
    UpdateCommandAvailability();
    variables.S(20) = 250;
    variables.S(21) = 550;
    variables.S(27) = 5;
    variables.S(32) = 520;
    variables.S(33) = 30;
    textWindow.SetTextColour(0xFFFFFF);
    textPage.Clear();
    ResetSpriteMotion();

    textWindowOpen = false;
    variables.S(150) = 0;
    shell.systemMenuMode = 0;
    shell.backlogOpen = 0;
    variables.S(151) = variables.S(152) = variables.S(153) = 0;
    pageHistory.Clear();
    shell.effectRunning = false;
    shell.skipRequest = 0;

    for (auto& slot : variables.strings)
        slot.Clear();
    variables.strings[0].Assign(settings.playerName);
    variables.strings[1].Assign(settings.playerName2);
    variables.S(31) = 0;

    shell.startPending = true;
    scene.ReadCompositeSprites();
    viewerLists = LoadScript(*this, "view", ScriptTarget::Data)
                      ? ParseViewerLists(dataScript.Bytes())
                      : ViewerLists{};
    // Screen objects, the selection tree, the recollection settings and
    // cursors are read here once those screens exist.
}

void Engine::StartGame() {
    if (shell.quitRequested) {
        Close();
        return;
    }
    display.Fill(0, 0, 0);
    scene.screen.CopyFrom(display);
    platform.Present(display, {0, 0, kScreenWidth, kScreenHeight});
    if (startFullScreen && settings.screenMode == 0) settings.screenMode = 1;
    if (settings.screenMode != 0) EnterFullScreen();
    callStack.depth = 0;
    mainScript.currentName.Assign("main");
    if (!LoadScript(*this, "main", ScriptTarget::Main))
        diagnostics.Warning("the game has no \"main\" script; nothing to play");
    // Its result is not acted on: without a device sound just stays off.
    sound.InitSound();
}

void Engine::ResetWaits() {
    shell.waitKind = 0;
    shell.waitTicks = 0;
    shell.choiceMode = 0;
    textPage.row = 0;
    textPage.column = 0;
    message.finishFast = false;
    message.charDelay = 1;
}

}  // namespace varnok
