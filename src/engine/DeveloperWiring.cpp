#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

void Engine::DeveloperTimerTick() {
    if (!developer) return;
    // The panel's buttons ask; the tools open here, outside the view's frame.
    if (std::exchange(developer->variableEditorRequested, false)) OpenVariableEditor();
    if (std::exchange(developer->selectorRequested, false) && !developer->selectorOpen)
        OpenScriptSelector();
    if (std::exchange(developer->scriptEditorRequested, false)) OpenScriptEditor();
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
        const std::filesystem::path current = std::filesystem::current_path(error);
        ScriptFolderQuestion question(current.string());
        platform.RunModalDialog(question, [this] { ServiceTimer(); });
        return question.Chosen();
    };
    ScanDebugScripts(panel.debugScripts, askFolder, [&panel](const std::string& folder) {
        panel.settings.WriteScriptFolder(folder);
    });
}

void Engine::OpenScriptEditor() {
    // The editor works on the source catalogue, which the first opening scans.
    if (developer && !developer->debugScripts.scanned) ScanScriptSources();
}

}  // namespace varnok
