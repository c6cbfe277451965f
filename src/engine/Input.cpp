/*
 * Routes window events to whichever part of the game should receive them. DispatchInput picks a
 * handler by event kind, and the handler offers the event to the overlays rank by rank through
 * screens.Deliver, which returns true once one has taken it. What is left goes to the current
 * screen mode. Between the ranks, the flags for running effects, busy operations and open
 * questions decide how far an event gets, so the order of the tests is the priority. FormKeyPress
 * also turns some characters into mouse clicks and the others into player commands.
 */
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

namespace {

// Clears a flag when the handler that set it returns.
class BusyFlag {
  public:
    // The destructor sets the flag to false and does not restore an earlier value, so check that
    // the flag is clear before making one, as FormMouseWheel does.
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

  private:
    bool& flag_;
};

}  // namespace

// Releases and moves above the screen are dropped, while presses there go to the toolbar: y = -5
// is the toolbar's, y = 0 already the screen's. Unknown kinds are ignored.
void Engine::DispatchInput(const InputEvent& event) {
    const int button = static_cast<int>(event.button);
    switch (event.kind) {
        case InputEvent::Kind::MouseDown:
            // The strip above the screen is the toolbar's.
            if (event.y < 0)
                ToolbarMouseDown({event.x, event.y});
            else
                PBMouseDown(button, event.x, event.y);
            break;
        case InputEvent::Kind::MouseUp:
            if (event.y >= 0) PBMouseUp(button, event.x, event.y);
            break;
        case InputEvent::Kind::MouseMove:
            if (event.y >= 0) PBMouseMove(event.x, event.y);
            break;
        case InputEvent::Kind::Wheel:
            FormMouseWheel(event.wheelDelta);
            break;
        case InputEvent::Kind::KeyDown:
            FormKeyDown(event.key);
            break;
        case InputEvent::Kind::KeyUp:
            FormKeyUp(event.key);
            break;
        case InputEvent::Kind::Character:
            FormKeyPress(event.character);
            break;
        case InputEvent::Kind::Close:
            Close();
            break;
        default:
            break;
    }
}

void Engine::PBMouseMove(int x, int y) {
    // The position and the pending hover are recorded before the busy test, so they stay current
    // during effects, and keyboard clicks use the latest pointer position.
    lastMouse = {x, y};
    input.hoverPending = true;
    if (shell.engineBusy || shell.effectRunning) return;
    const Point at{x, y};
    const auto mouseMove = [&](Screen& screen) { return screen.MouseMove(at); };
    if (screens.Deliver(OverlayRank::AboveEffects, mouseMove)) return;
    // In full screen the toolbar shows while the pointer is in its corner.
    if (shell.fullScreenState == 1) toolbar.shown = y < 30 && x < 400;
    if (screens.Deliver(OverlayRank::Question, mouseMove)) return;
    if (screens.Deliver(OverlayRank::View, mouseMove)) return;
    screens.Mode(state.pacing.screenMode).MouseMove(at);
}

// A press passes a chain of gates, and the first that takes it ends the handling: movie,
// NextClick, overlays above effects, running effect, question, busy engine, open menu, view
// overlays, screen mode.
void Engine::PBMouseDown(int buttonNumber, int x, int y) {
    Variables& v = state.variables;
    const auto button = static_cast<MouseButton>(buttonNumber);
    const Point at{x, y};
    input.screenOffset = platform.WindowPosition();
    lastMouse = at;
    // A click on a playing movie ends it once its grace period is over.
    if (effectSet.movie.Playing()) {
        // The menus were locked while the movie played, so they are recomputed once the click has
        // ended it. The press is used up either way.
        if (effectSet.movie.Click()) UpdateCommandAvailability();
        return;
    }
    // This is a reference into the script variables, so assigning 0 below clears the stored value
    // and makes 56 and 57 work for one click. 66 is not cleared here and swallows each press until
    // something else changes it.
    std::int32_t& nextClick = v.S(SystemValue::NextClick);
    switch (nextClick) {
        case 56:
            // A right press is handled as usual and leaves 56 in place for the next click.
            if (button == MouseButton::Right) break;
            shell.sleepCounter = 0;
            sound.StopVoice();
            if (shell.effectRunning) shell.skipRequest = 1;
            question.AnswerYesWithoutRestoring();
            nextClick = 0;
            return;
        case 57:
            flow.GotoLabel(v.strings[8].View());
            nextClick = 0;
            return;
        case 66:
            return;
        default:
            break;
    }
    const auto mouseDown = [&](Screen& screen) { return screen.MouseDown(button, at); };
    // Asked before the effect test, so these overlays still get clicks while an effect runs.
    if (screens.Deliver(OverlayRank::AboveEffects, mouseDown)) return;
    if (shell.effectRunning) {
        // The click finishes the effect; it does not reach the story.
        sound.StopVoiceAfterClick();
        shell.skipRequest = 1;
        return;
    }
    if (screens.Deliver(OverlayRank::Question, mouseDown)) return;
    // Comes before the busy test, so a left press clears the flag even when the engine then
    // ignores the click.
    if (button == MouseButton::Left) input.popupShown = false;
    if (shell.engineBusy) return;
    // An open menu takes its clicks before they touch the voice.
    if (menuOverlay.Current() && menuOverlay.MouseDown(button, at)) return;
    // Every left click that passes the debounce stops the voice, except
    // during a wait that keeps the voice playing.
    if (button == MouseButton::Left && shell.clickDebounce < 3 &&
        state.pacing.waitKind != WaitKind::ClearPageKeepVoice)
        sound.StopVoiceAfterClick();
    if (screens.Deliver(OverlayRank::View, mouseDown)) return;
    screens.Mode(state.pacing.screenMode).MouseDown(button, at);
}

// Unlike a press, a release is not held back by effects, questions or a busy engine, so a screen
// can get a release whose press it never saw.
void Engine::PBMouseUp(int buttonNumber, int x, int y) {
    const auto button = static_cast<MouseButton>(buttonNumber);
    const Point at{x, y};
    const auto mouseUp = [&](Screen& screen) { return screen.MouseUp(button, at); };
    if (screens.Deliver(OverlayRank::AboveEffects, mouseUp)) return;
    if (screens.Deliver(OverlayRank::View, mouseUp)) return;
    screens.Mode(state.pacing.screenMode).MouseUp(button, at);
}

void Engine::FormMouseWheel(int delta) {
    // wheelBusy drops wheel events that arrive while an earlier one is still being handled, for
    // instance when its handler pumps messages.
    if (input.wheelBusy || delta == 0) return;
    BusyFlag busy(input.wheelBusy);
    // The open backlog gets the wheel before the question and busy tests, so those do not stop it
    // from scrolling.
    if (backlogView.IsOpen()) {
        backlogView.Wheel(delta);
        return;
    }
    if (QuestionShown() || shell.engineBusy || BackgroundAnimationRunning()) return;
    const auto wheel = [&](Screen& screen) { return screen.Wheel(delta); };
    if (screens.Deliver(OverlayRank::View, wheel)) return;
    screens.Mode(state.pacing.screenMode).Wheel(delta);
}

// Here the effect test precedes all delivery, so even the overlays above effects get no keys while
// an effect runs, though they do get clicks.
void Engine::FormKeyDown(Key key) {
    if (QuestionShown() || shell.backlogOpen != 0 || shell.effectRunning || shell.engineBusy)
        return;
    input.screenOffset = platform.WindowPosition();
    // The top overlay first (the choices move their highlight, a menu its).
    const auto keyDown = [&](Screen& screen) { return screen.KeyDown(key); };
    if (screens.Deliver(OverlayRank::AboveEffects, keyDown)) return;
    if (screens.Deliver(OverlayRank::View, keyDown)) return;
    screens.Mode(state.pacing.screenMode).KeyDown(key);
}

void Engine::FormKeyUp(Key key) {
    if (shell.backlogOpen != 0) return;
    // With the swap on, releasing Shift counts as Control and ends skipping, while releasing
    // Control becomes Shift and is ignored below.
    if (settings.swapShiftAndCtrl != 0) {
        if (key == Key::Shift)
            key = Key::Control;
        else if (key == Key::Control)
            key = Key::Shift;
    }
    if (key != Key::Control) return;
    if (state.pacing.screenMode == ScreenMode::Story && !shell.engineBusy) {
        state.variables.S(SystemValue::SkipButton) = 0;
        RedrawButtons();
    }
    // Cleared in every mode and even while busy; only the button state and its redraw are limited
    // to a free story screen.
    shell.skipMode = 0;
}

void Engine::FormKeyPress(std::uint16_t character) {
    if (QuestionShown()) return;
    if (shell.backlogOpen != 0) {
        // Character 8 also opens the backlog further down; returning here keeps one press from
        // closing and reopening it.
        if (character == 8) backlogView.Close();
        return;
    }
    const auto typed = [&](Screen& screen) { return screen.Character(character); };
    if (screens.Deliver(OverlayRank::AboveEffects, typed)) return;
    if (screens.Deliver(OverlayRank::View, typed)) return;
    const int button = character == 13 || character == 'Z' || character == 'z' ? 0
                       : character == 'X' || character == 'x'                  ? 1
                                                                               : -1;
    // Handled before the effect and busy tests because PBMouseDown applies its own, so Enter or Z
    // can finish a running effect as a click does.
    if (button >= 0) {
        // A keyboard click is an ordinary click at the pointer.
        PBMouseDown(button, lastMouse.x, lastMouse.y);
        PBMouseUp(button, lastMouse.x, lastMouse.y);
        return;
    }
    if (character == 'V' || character == 'v') {
        ReplayLastVoice();
        return;
    }
    if (shell.effectRunning || shell.engineBusy) return;
    const ScreenMode mode = state.pacing.screenMode;
    const bool storyFree = mode == ScreenMode::Story && !BackgroundAnimationRunning();
    // Loading needs a value of at most 1, saving and quick saving at most 0. A value of 1 thus
    // allows L but not S or Q, and 2 blocks all three.
    const int saveLoad = state.variables.S(SystemValue::SaveLoadPermission);
    switch (character) {
        case 8:
            if (storyFree) OpenBacklog();
            break;
        case 27:
            input.popupShown = false;
            break;
        case ' ':
            ToggleAuto();
            break;
        case 'C':
        case 'c':
            OpenSettings();
            break;
        case 'L':
        case 'l':
            if (saveLoad <= 1 && storyFree) {
                sound.PlaySoundByName("SSE06");
                OpenLoadDialog();
            }
            break;
        case 'Q':
        case 'q':
            if (saveLoad <= 0 && storyFree) QuickSave();
            break;
        case 'S':
        case 's':
            if (saveLoad <= 0 && storyFree) {
                sound.PlaySoundByName("SSE05");
                OpenSaveDialog();
            }
            break;
        case 'W':
        case 'w':
            if (mode == ScreenMode::WindowHidden)
                RestoreWindow();
            else if (mode == ScreenMode::Story)
                HideWindow();
            break;
        default:
            break;
    }
}

void Engine::ToolbarMouseDown(Point at) {
    if (!availability.toolbar) return;
    // The enabled flags are copied just before the hit test, so ButtonAt works with the current
    // availability.
    toolbar.buttons[0].enabled = availability.quitButton;
    toolbar.buttons[1].enabled = availability.settingsButton;
    toolbar.buttons[2].enabled = availability.saveButton;
    toolbar.buttons[3].enabled = availability.loadButton;
    toolbar.buttons[4].enabled = availability.saveEditButton;
    // ButtonAt counts from 0 and SpeedButtonClick from 1, so index 2, the save button, becomes 3.
    // A press between buttons does nothing.
    if (const auto index = toolbar.ButtonAt(at)) SpeedButtonClick(*index + 1);
}

}  // namespace varnok
