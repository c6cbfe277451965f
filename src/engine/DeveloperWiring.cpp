/*
 * Connects the developer tools to the running game. The timer tick picks up the panel's requests
 * and opens the tools; the script selector and the script editor run as modal dialogs that keep
 * servicing the engine's timer. When they close, their result goes back into the game: a selected
 * script is started, the story is restarted at an offset, or an edited script is registered to run
 * from its source. The tools need the panel that CreateDeveloperPanel makes.
 */
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "devtools/ScriptFolderQuestion.hpp"
#include "devtools/ScriptSelector.hpp"
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

void Engine::CreateDeveloperPanel() {
    DebugSettings debugSettings(platform.Settings(),
                                DebugSettings::KeyPathFor(config.makerRegistryPath), config.gameId);
    developer = std::make_unique<DeveloperPanel>(std::move(debugSettings), interpreter.traceMode);
}

// Each request is cleared before its tool opens, so one request opens it once, even if a tick
// arrives while a modal tool is still running.
void Engine::DeveloperTimerTick() {
    if (!developer) return;
    // The panel's buttons ask; the tools open here, outside the view's frame.
    if (std::exchange(developer->variableEditorRequested, false)) OpenVariableEditor();
    // The flag is cleared even when the selector is already open, so such a request is dropped and
    // does not reopen the selector later.
    if (std::exchange(developer->selectorRequested, false) && !developer->selectorOpen)
        OpenScriptSelector();
    if (std::exchange(developer->scriptEditorRequested, false)) OpenScriptEditor();
    // The watch refresh and its error messages wait while a movie plays; the requests above are
    // still served.
    if (effectSet.movie.Playing()) return;
    for (const std::string& message : developer->TimerTick(shell.tickCounter, state.variables))
        platform.ShowError(sjis::ToUtf8(message), "");
}

void Engine::OpenVariableEditor() {
    if (developer) developer->OpenVariableEditor(state.variables, viewerLists.pictures);
}

void Engine::OpenScriptSelector() {
    if (!developer) return;
    // Only the first script archive is offered; a script there that the
    // second one replaces still runs in its replaced form.
    std::vector<std::string> names;
    for (const ArchiveEntry& entry : archives.IndexOf(ArchiveId::Scripts).entries)
        names.push_back(entry.name);
    ScriptSelector selector(std::move(names), developer->selectorFilter, developer->selectedScript);
    developer->selectorOpen = true;
    std::uint64_t lastTick = platform.NowMs();
    platform.RunModalDialog(selector, [this, &selector, &lastTick] {
        ServiceTimer();
        const std::uint64_t now = platform.NowMs();
        // The selector ticks at its own pace, while the engine's timer is serviced on every call.
        // After a long gap it gets one tick, not one for each interval missed.
        if (now - lastTick < ScriptSelector::kTimerMs) return;
        lastTick = now;
        selector.TimerTick();
    });
    developer->selectorOpen = false;
    RunSelectedScript();
}

void Engine::RunSelectedScript() {
    if (!developer || developer->selectedScript.empty()) return;
    const std::string name = developer->selectedScript;
    // The selected script starts without callers, so its end does not lead back into the script
    // that ran before.
    state.callStack.depth = 0;
    state.script.currentName.Assign(name);
    LoadMainScript(name);
    ResetWaits();
    state.pacing.interpreterEnabled = true;
}

void Engine::ScanScriptSources() {
    if (!developer) return;
    DeveloperPanel& panel = *developer;
    const auto askFolder = [this]() -> std::optional<std::string> {
        std::error_code error;
        // With the error argument a failure gives an empty path instead of an exception, and the
        // question then starts from an empty folder.
        const std::filesystem::path current = std::filesystem::current_path(error);
        ScriptFolderQuestion question(current.string());
        platform.RunModalDialog(question, [this] { ServiceTimer(); });
        return question.Chosen();
    };
    // The scan gets two callbacks: one asks for a folder and may come back with none, the other
    // writes a folder to the settings.
    ScanDebugScripts(panel.debugScripts, askFolder, [&panel](const std::string& folder) {
        panel.settings.WriteScriptFolder(folder);
    });
}

namespace {

// The Shift-JIS script name of a source whose file name is the file
// system's UTF-8.
std::string ScriptNameOfSource(const std::string& sourceName) {
    // A name with no Shift-JIS form is used as it stands.
    return sjis::FromUtf8(sourceName).value_or(sourceName);
}

edit_history::SaveTime LocalTime(std::uint32_t wallClockSeconds) {
    const std::time_t now = static_cast<std::time_t>(wallClockSeconds);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so a year field of 100 and a month
    // field of 0 mean January 2000.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

void Engine::OpenScriptEditor() {
    // The pointer is set for as long as the dialog runs, which keeps a second editor from opening
    // over the first.
    if (!developer || developer->scriptEditor) return;
    DeveloperPanel& panel = *developer;
    // The editor works on the source catalogue, which the first opening scans.
    if (!panel.debugScripts.scanned) ScanScriptSources();

    ScriptEditorHost host;
    for (const ArchiveId id : {ArchiveId::JpegPictures, ArchiveId::Pictures1, ArchiveId::Pictures2,
                               ArchiveId::Pictures3})
        for (const ArchiveEntry& entry : archives.IndexOf(id).entries)
            host.pictureNames.push_back(entry.name);
    host.loadPicture = [this](std::string_view name, Surface& target) {
        return pictures.Load(name, target);
    };
    // The preview is composed by a scene of its own, so that the game's
    // surfaces and sprite cache stay as they are.
    Scene preview({state, pictures, scripts, config},
                  {platform, *this, display, shell, state.variables, settings});
    // The overlay and the line setting are taken over once, when the editor opens.
    preview.overlay = scene.overlay;
    preview.compositeLines = scene.compositeLines;
    host.composeScene = [this, &preview](std::string_view background, std::string_view spriteList,
                                         Surface& out) {
        // Setting the sprites names them in the game state; the game's names
        // stay.
        const auto gameSprites = state.scene.spriteList;
        // Each preview starts from black with no sprite names or count, so nothing of the one
        // before is carried into it.
        preview.background.Fill(0, 0, 0);
        preview.LoadBackgroundSurface(background);
        preview.positionNames = {};
        preview.spriteCount = 0;
        preview.SetSprites(spriteList);
        preview.ComposeScene();
        // Must come after the composing, since SetSprites has put the preview's list into the game
        // state.
        state.scene.spriteList = gameSprites;
        out = preview.scene;
    };
    host.spritesCarryMask = config.spriteType == 1;
    host.userName = platform.LoginName();
    host.now = [this] { return LocalTime(platform.WallClockSeconds()); };

    ScriptEditorStart start;
    start.interpreterOffset = state.script.lineOffset;
    start.background = state.scene.background.View();
    start.spriteList = state.scene.spriteList.View();

    ScriptEditor editor(panel.debugScripts, panel.settings, std::move(host), start);
    // Points to a local object, so it has to be cleared before this function returns. The status
    // copied afterwards outlives the editor, and RunEditedScript appends its report to that copy.
    panel.scriptEditor = &editor;
    platform.RunModalDialog(editor, [this] { ServiceTimer(); });
    panel.scriptEditor = nullptr;
    panel.scriptEditorStatus = editor.Status();
    panel.scriptEditorStatus->open = false;

    if (editor.FolderChanged()) ScanScriptSources();
    switch (editor.outcome) {
        case ScriptEditor::Outcome::Restart:
            RestartStoryAt(editor.restartOffset);
            break;
        case ScriptEditor::Outcome::Saved:
            RunEditedScript(editor.savedScript, editor.savedPath, editor.savedLine);
            break;
        default:
            break;
    }
}

void Engine::RestartStoryAt(std::int32_t offset) {
    ScriptPosition& position = state.script;
    // An offset beyond the script is pulled to its end: 900 in a script of 700 bytes becomes 700.
    position.readOffset = std::clamp(offset, 0, position.size);
    // Makes the interpreter fetch a fresh line at the new offset; the place in the old line and
    // the text still to be inserted are dropped with it.
    position.needLine = true;
    position.linePosition = 0;
    typing.insertBuffer.Clear();
    typing.insertPosition = 0;
    ResetWaits();
    if (state.textWindowOpen) textWindow.ClearPage();
    state.pacing.interpreterEnabled = true;
}

void Engine::RunEditedScript(const std::string& sourceName, const std::filesystem::path& source,
                             int line) {
    if (!developer) return;
    std::string& report = developer->scriptEditorStatus->lastSaveMessage;
    const std::string name = ScriptNameOfSource(sourceName);
    const auto text = ReadWholeFile(source);
    // The size is measured after conversion from source form and checked before UseSource, so an
    // unreadable or oversized source never takes the script's place.
    const std::size_t size =
        text ? ScriptBytesFromSource({reinterpret_cast<const char*>(text->data()), text->size()})
                   .size()
             : 0;
    if (!text || size > kScriptBufferSize) {
        report += text ? "; at " + std::to_string(size) +
                             " bytes it is larger than a script may be (262144), so the game "
                             "goes on with the script it was running"
                       : "; it cannot be read back, so the game goes on with the script it "
                         "was running";
        return;
    }
    // From now on the script runs from its source, whoever loads it.
    scripts.UseSource(name, source);
    // Another script is being played, so nothing is reloaded or moved; the new source counts from
    // its next load. Names are compared without regard to case.
    if (!sjis::EqualsIgnoreCase(name, state.script.lastLoadedName.View())) {
        report += "; " + sourceName + " runs from its source from now on";
        return;
    }
    if (!LoadMainScript(name)) return;
    const auto& offsets = developer->debugScripts.lineOffsets;
    if (offsets.empty()) return;
    const std::size_t index = std::min<std::size_t>(std::max(line, 1) - 1, offsets.size() - 1);
    RestartStoryAt(offsets[index]);
    report += "; the game goes on from line " + std::to_string(index + 1);
}

}  // namespace varnok
