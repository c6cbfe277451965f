/*
 * Carries out what the panel's controls ask for: it sets switches, saves the editing switch and
 * added watches to the settings, and passes timer ticks on to the watch list.
 */
#include "devtools/DeveloperPanel.hpp"

namespace varnok {

DeveloperPanel::DeveloperPanel(DebugSettings debugSettings, bool& traceMode)
    : settings(std::move(debugSettings)), traceMode_(traceMode) {
    // This is a reference to the caller's flag, so the interpreter's own switch is cleared, and
    // that flag must outlive the panel.
    traceMode_ = false;
}

void DeveloperPanel::SetEditEnabled(bool on) {
    editEnabled_ = on;
    scriptEditorEnabled_ = on;
    settings.WriteEditEnabled(on);
}

void DeveloperPanel::AddWatch() {
    if (!watch.Add(watchName)) return;
    settings.WriteWatchNames(watch.Names());
}

std::vector<std::string> DeveloperPanel::TimerTick(std::uint32_t tickCounter,
                                                   const Variables& variables) {
    if (!realtimeWatcher_ || !WatchList::RefreshTick(tickCounter)) return {};
    std::vector<std::string> messages;
    for (const std::string& name : watch.Refresh(variables))
        messages.push_back(VariableEditor::ConversionError(name.substr(1, 3)));
    return messages;
}

void DeveloperPanel::PressExhaustiveSearch() {
    exhaustiveSearch_ = true;
    exhaustiveNames_.clear();
}

void DeveloperPanel::OpenVariableEditor(Variables& variables,
                                        const std::vector<std::string>& cgNames) {
    // If the editor is already open it is kept, not replaced.
    if (!variableEditor) variableEditor = std::make_unique<VariableEditor>(variables, cgNames);
}

}  // namespace varnok
