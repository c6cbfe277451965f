/*
 * Connects the CG viewer to the engine and lends the story mode to a scene replay. A click that
 * the viewer answers with Replay saves the script's place, switches to the story and loads the
 * scene; EndSceneReplay loads the old script back and resumes the viewer. Between the two,
 * replaying_ tells that the return fields hold a place to go back to.
 */
#include "engine/screens/ViewerMode.hpp"

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

void ViewerMode::Open(std::string_view section) {
    engine_.StopSkipAndAuto();
    engine_.viewer.Open(section);
}

IdleEnd ViewerMode::Idle(std::uint64_t) {
    if (engine_.shell.engineBusy) return IdleEnd::Rest;
    if (engine_.shell.quitRequested) {
        engine_.Close();
        return IdleEnd::Done;
    }
    engine_.viewer.Idle();
    return IdleEnd::Continue;
}

bool ViewerMode::MouseMove(Point at) {
    engine_.viewer.MouseMove(at);
    return true;
}

bool ViewerMode::MouseDown(MouseButton button, Point at) {
    if (engine_.viewer.Click(button, at) == ViewerAction::Replay) StartSceneReplay();
    return true;
}

void ViewerMode::StartSceneReplay() {
    const ViewItem* item = engine_.viewer.ReplayItem();
    if (!item) return;
    GameState& state = engine_.state;
    Variables& v = state.variables;
    // The place is saved before the call depth is reset and the scene's script is loaded, since
    // both overwrite it.
    returnScript_ = state.script.currentName;
    returnOffset_ = state.script.readOffset;
    returnStack_ = state.callStack;
    replaying_ = true;
    // The main menu's "回想モード終了" ends the replay.
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N2), true);

    // Suspend leaves the viewer's section in place, so `item` and `name` stay valid below and
    // Resume finds the same page.
    engine_.viewer.Suspend();
    state.pacing.screenMode = ScreenMode::Story;
    state.callStack.depth = 0;
    const std::string& name = item->script;
    // Scenes named "K...", "V..." or "F..." may have changed the window's
    // pictures since: they are read again.
    if (!name.empty() && std::string_view("KkVvFf").find(name[0]) != std::string_view::npos)
        engine_.textWindow.Create();
    engine_.ResetWaits();
    engine_.textWindow.SetWindowOpenFlag(false);
    engine_.BreakSkip();
    if (engine_.LoadMainScript(name)) {
        state.script.currentName.Assign(name);
    } else {
        engine_.diagnostics.Warning("viewer: no scene script \"" + sjis::ToUtf8(name) + "\"");
    }
    v.S(SystemValue::GameInProgress) = 1;
    engine_.availability.saveEditButton = true;
    engine_.SetSaveLoadEntries(false);
    if (!item->label.empty()) engine_.flow.GotoLabel(item->label);
}

// Unlike EndSceneReplay this does not load the saved script back; the viewer's section is dropped,
// so there is no page to resume.
void ViewerMode::Abandon() {
    replaying_ = false;
    engine_.viewer.Leave();
}

bool ViewerMode::EndSceneReplay() {
    if (!replaying_) return false;
    replaying_ = false;
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N2), false);
    GameState& state = engine_.state;
    Variables& v = state.variables;
    engine_.sound.StopLoopEffect();
    engine_.effectSet.background.Command("END");
    engine_.ResetWaits();
    engine_.LoadMainScript(returnScript_.View());
    // Name, offset and call stack are put back after the load, so that the saved values are the
    // ones that stand. needLine makes the interpreter fetch a line afresh.
    state.script.currentName = returnScript_;
    state.script.readOffset = returnOffset_;
    state.script.needLine = true;
    state.callStack = returnStack_;
    engine_.textWindow.SetWindowOpenFlag(false);
    v.S(SystemValue::FullScreenText) = 0;
    v.S(SystemValue::MeterSwitch) = 0;
    engine_.BreakSkip();
    engine_.availability.saveEditButton = false;
    v.S(SystemValue::GameInProgress) = 0;
    // Resume plays the section's music and draws the page it left.
    engine_.viewer.Resume();
    engine_.SetSaveLoadEntries(true);
    engine_.shell.sleepCounter = 0;
    return true;
}

}  // namespace varnok
