/*
 * Shows the notice band with the interface locked, and takes the game back to its title script.
 * Both work through flags in shell that the input handlers test, so the order in which these are
 * set and restored matters.
 */
#include "core/Diagnostics.hpp"
#include "engine/Engine.hpp"

namespace varnok {

void Engine::ShowBanner(std::string_view text, std::uint32_t milliseconds) {
    BlockingScope scope(*this, "notice");
    // The old value is put back at the end, so a notice shown inside a busy operation does not end
    // that operation's busy state.
    const bool wasBusy = shell.engineBusy;
    shell.engineBusy = true;
    shell.interfaceLocked = true;
    UpdateCommandAvailability();
    banner.Show(text, milliseconds);
    // The lock stays on if a question is still open beneath the notice.
    shell.interfaceLocked = question.Shown();
    UpdateCommandAvailability();
    shell.engineBusy = wasBusy;
}

void Engine::ReturnToTitle() {
    Variables& v = state.variables;
    effectSet.background.Command("END");
    v.S(SystemValue::MeterSwitch) = 0;
    music.Music(0);
    v.S(SystemValue::ChoiceRecording) = 1;
    v.S(SystemValue::ChoicesRecorded) = v.S(SystemValue::ChoiceReplayAt);
    treeScreen.Close();
    viewerMode.Abandon();
    recollectionMode.Abandon();
    availability.quickLoadItem = true;
    availability.quickSaveItem = true;
    availability.loadItem = true;
    availability.saveItem = true;
    shell.systemMenuMode = 0;
    // Must come before choiceMode is cleared, since the test depends on it.
    if (shell.choiceMode == ChoiceMode::Select) choices.painter.RestoreOldScreen();
    shell.choiceMode = ChoiceMode::None;
    choices.Cancel();
    textWindow.CloseWindow();
    state.callStack.depth = 0;
    state.script.currentName.Assign("STITLE");
    if (!LoadMainScript("STITLE"))
        diagnostics.Warning("the game has no \"STITLE\" script to return to");
    shell.choiceMode = ChoiceMode::None;
    state.pacing.waitKind = WaitKind::None;
    state.pacing.screenMode = ScreenMode::Story;
}

}  // namespace varnok
