/*
 * Carries out what the player asks for by right click, toolbar, popup menu or trackbar. The inputs
 * arrive as numbers or MenuItem values, and switches turn them into calls of shared actions such
 * as StartSkip, StartAuto, OpenBacklog and the dialogs. Skip and auto mode live in system
 * variables and shell fields rather than in objects of their own, so the methods change those
 * values and then redraw the buttons. Auto mode is on exactly while AutoSpeed is not zero;
 * LastAutoSpeed keeps the speed to resume with.
 */
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

namespace {

// Zero doubles as the off state, so any code that writes AutoSpeed also switches the mode.
bool AutoOn(const Variables& v) {
    return v.S(SystemValue::AutoSpeed) != 0;
}

}  // namespace

// Button state 2 marks skip as active, which the hover code leaves alone. The voice is stopped
// first, so a line being spoken does not sound on into the skipped text.
void Engine::StartSkip() {
    sound.StopVoice();
    state.variables.S(SystemValue::SkipButton) = 2;
    RedrawButtons();
    shell.skipMode = 1;
}

// The default counts just when no speed was stored yet. With LastAutoSpeed 0 and a default of 5
// both values become 5; with LastAutoSpeed 7 the default is ignored and auto mode runs at 7.
void Engine::StartAuto(int defaultSpeed) {
    Variables& v = state.variables;
    if (v.S(SystemValue::LastAutoSpeed) == 0) v.S(SystemValue::LastAutoSpeed) = defaultSpeed;
    v.S(SystemValue::AutoSpeed) = v.S(SystemValue::LastAutoSpeed);
    RedrawButtons();
}

// Switching off saves the running speed before clearing it, so the next switch on resumes with it:
// 7 goes to LastAutoSpeed, AutoSpeed becomes 0, and the next call brings 7 back.
void Engine::ToggleAuto() {
    Variables& v = state.variables;
    // A reference into the variables, so assigning to it below changes LastAutoSpeed itself.
    std::int32_t& last = v.S(SystemValue::LastAutoSpeed);
    if (AutoOn(v)) {
        v.S(SystemValue::AutoButton) = 0;
        last = v.S(SystemValue::AutoSpeed);
        v.S(SystemValue::AutoSpeed) = 0;
    } else {
        v.S(SystemValue::AutoButton) = 2;
        // Speeds run from 1 to 10. Anything outside, including the 0 of a game where none was
        // stored, falls back to 4; without this a stored 0 would leave the mode off while its
        // button showed it on.
        if (last < 1 || last > 10) last = 4;
        v.S(SystemValue::AutoSpeed) = last;
    }
    v.S(SystemValue::SkipButton) = 0;
    RedrawButtons();
}

// With a popup open the click is used up by closing it. Otherwise the player's setting picks the
// action: 0 the menu, 1 hiding the text window, 2 skip, 3 auto mode, 4 the panic screen; other
// values do nothing.
void Engine::RightClickAction() {
    if (input.popupShown) {
        // As an Escape press would close the open menu.
        menuOverlay.Close();
        input.popupShown = false;
        return;
    }
    switch (settings.rightClickMode) {
        case 0: {
            PopupMenu& menu = rightClickMenu;
            // The enabled states are set anew at each opening, because the menu object is kept
            // between openings and would otherwise show those of the last time.
            menu.SetEnabled(static_cast<int>(MenuItem::SM01), true);
            menu.SetEnabled(static_cast<int>(MenuItem::SM02), true);
            menu.SetEnabled(static_cast<int>(MenuItem::SM04), true);
            menu.SetEnabled(static_cast<int>(MenuItem::SM05), true);
            menu.SetEnabled(static_cast<int>(MenuItem::N4), availability.logItem);
            menu.SetEnabled(static_cast<int>(MenuItem::N5), availability.quickLoadItem);
            menu.SetEnabled(static_cast<int>(MenuItem::N8), availability.quickSaveItem);
            menu.SetEnabled(static_cast<int>(MenuItem::N9), availability.loadItem);
            menu.SetEnabled(static_cast<int>(MenuItem::N10), availability.saveItem);
            menu.SetEnabled(static_cast<int>(MenuItem::N13), availability.settingsItem);
            // The menu opens 16 pixels right of the pointer: a click at (300, 200) puts it at
            // (316, 200).
            OpenPopupMenu(menu, {lastMouse.x + 16, lastMouse.y});
            break;
        }
        case 1:
            HideWindow();
            break;
        case 2:
            StartSkip();
            break;
        case 3:
            StartAuto(5);
            break;
        case 4:
            ShowPanic();
            break;
        default:
            break;
    }
}

// The menu is opened before it is shown, since the platform call takes its position from TopLeft.
// The callback keeps the engine's timer ticking while a window system holds control in its own
// menu loop.
void Engine::OpenPopupMenu(PopupMenu& menu, Point at) {
    menu.Open(at);
    menuOverlay.Show(menu);
    // A window system runs the menu to its end here; without one the menu
    // stays open and the overlay takes the clicks on it.
    platform.ShowPopupMenu(menu, menu.TopLeft(), [this] { ServiceTimer(); });
    menuOverlay.FinishIfDone();
}

// The first two buttons are refused while the engine is busy and stop skip and auto mode before
// opening anything. The other three are refused while an effect runs, and play their sound before
// the dialog takes over.
void Engine::SpeedButtonClick(int number) {
    switch (number) {
        case 1:
            if (shell.engineBusy) return;
            StopSkipAndAuto();
            OpenPopupMenu(mainMenu, {4, 0});
            break;
        case 2:
            if (shell.engineBusy) return;
            StopSkipAndAuto();
            OpenSettings();
            break;
        case 3:
            if (shell.effectRunning) return;
            sound.PlaySoundByName("SSE05");
            OpenSaveDialog();
            break;
        case 4:
            if (shell.effectRunning) return;
            sound.PlaySoundByName("SSE06");
            OpenLoadDialog();
            break;
        case 5:
            if (shell.effectRunning) return;
            sound.PlaySoundByName("SSE11");
            OpenSaveEditDialog();
            break;
        default:
            break;
    }
}

// The bar runs opposite to the speed: position 1 gives speed 10 and position 10 gives speed 1.
// Position 11 would give 0, which switches auto mode off.
void Engine::TrackBar1Change(int position) {
    toolbar.speedBarPosition = position;
    state.variables.S(SystemValue::AutoSpeed) = 11 - position;
}

// Takes the choice from any of the three menus. The popup flag is cleared first, so that a right
// click during the action is not taken for one that closes a menu.
void Engine::MenuItemClick(MenuItem item) {
    input.popupShown = false;
    switch (item) {
        case MenuItem::N6:
        case MenuItem::N17:
            AskYesNo(kReturnToTitleQuestion, QuestionKind::ReturnToTitle);
            break;
        case MenuItem::N7:
        case MenuItem::N18:
            Close();
            break;
        case MenuItem::N1:
            // Voice and looping effect belong to the scene being left, so they are silenced before
            // the replay moves on.
            sound.StopVoice();
            sound.StopLoopEffect();
            SceneReplaySkip();
            break;
        case MenuItem::N2:
            sound.StopVoice();
            sound.StopLoopEffect();
            SceneReplayEnd();
            break;
        case MenuItem::SM01:
            StartAuto(4);
            break;
        case MenuItem::SM02:
            StartSkip();
            break;
        case MenuItem::N4:
            OpenBacklog();
            break;
        case MenuItem::SM04:
            HideWindow();
            break;
        case MenuItem::SM05:
            ReplayLastVoice();
            break;
        case MenuItem::Kaiso1:
        case MenuItem::Kaiso2:
            recollectionMode.SceneMenuChoice(item == MenuItem::Kaiso2);
            break;
        case MenuItem::N5:
            AskYesNo(kQuickLoadQuestion, QuestionKind::QuickLoad);
            break;
        case MenuItem::N8:
            QuickSave();
            break;
        case MenuItem::N9:
            sound.PlaySoundByName("SSE06");
            OpenLoadDialog();
            break;
        case MenuItem::N10:
            sound.PlaySoundByName("SSE05");
            OpenSaveDialog();
            break;
        case MenuItem::N13:
            OpenSettings();
            break;
    }
}

// Opens just in story mode with a game in progress, and not a second time while the view is open.
// The button state is 2 during the call of Open and 1 once it returns.
void Engine::OpenBacklog() {
    Variables& v = state.variables;
    if (v.S(SystemValue::GameInProgress) == 0 || backlogView.IsOpen()) return;
    if (state.pacing.screenMode != ScreenMode::Story) return;
    v.S(SystemValue::BacklogButton) = 2;
    RedrawButtons();
    backlogView.Open();
    v.S(SystemValue::BacklogButton) = 1;
}

// Returns false without side effects when no game is in progress, choices are up or the background
// animation runs; otherwise the result is that of the page history itself.
bool Engine::OpenPageHistory() {
    if (state.variables.S(SystemValue::GameInProgress) == 0) return false;
    if (shell.choiceMode != ChoiceMode::None || BackgroundAnimationRunning()) return false;
    return pageHistory.Open();
}

void Engine::ReplayLastVoice() {
    sound.ReplayLastVoice(state.message.lastVoice.View());
}

// The handler does nothing to the screen it is given and just returns true, so this asks for a
// question's presence without disturbing it.
bool Engine::QuestionShown() {
    return screens.Deliver(OverlayRank::Question, [](Screen&) { return true; });
}

// The background frame animation greys the menus and keeps the history
// closed.
bool Engine::BackgroundAnimationRunning() const {
    return effectSet.background.Active();
}

}  // namespace varnok
