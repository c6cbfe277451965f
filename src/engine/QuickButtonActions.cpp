/*
 * Turns pointer positions and function keys into button numbers from 1 to 12, with 0 for none, and
 * runs the matching action. Both ways pass the number through AllowedQuickButton with a snapshot
 * of the game's state, which decides whether the button may act now, and meet in RunQuickButton.
 * The look of a button is a system variable: 0 idle, 1 hovered, 2 pressed or active. A change to
 * these variables is followed by RedrawButtons to reach the display.
 */
#include "engine/Engine.hpp"

// The on-screen buttons of the text window: hover, clicks and the function
// keys, each running one of the twelve actions.

namespace varnok {

namespace {

constexpr std::uint32_t kPressMs = 50;

// The states lie in consecutive system variables starting at SkipButton, so button 1 maps to
// SkipButton itself and button 3 to the second value after it. Button 0 would hit the value before
// the block; callers rule it out first.
std::int32_t& ButtonState(Variables& v, int button) {
    return v.S(static_cast<int>(SystemValue::SkipButton) + button - 1);
}

}  // namespace

void Engine::RedrawButtons() {
    quickButtons.Redraw();
}

int Engine::QuickButtonAt(Point at) {
    const Point window = quickButtons.WindowPoint(at);
    return varnok::QuickButtonAt(window.x, window.y);
}

// Built afresh for each question rather than kept, so hover, click and key are judged by the state
// of that moment.
QuickButtonContext Engine::QuickButtonContextNow() const {
    QuickButtonContext context;
    context.screenMode = static_cast<int>(state.pacing.screenMode);
    context.autoSpeed = state.variables.S(SystemValue::AutoSpeed);
    context.readFlag = typing.readFlag;
    context.seenSetting = settings.seen != 0;
    context.choicesShown = shell.choiceMode != ChoiceMode::None;
    context.extraMode = viewerMode.Replaying() || recollectionMode.Replaying();
    context.backgroundAnimation = BackgroundAnimationRunning();
    return context;
}

void Engine::QuickButtonHover(Point at) {
    const ScreenMode mode = state.pacing.screenMode;
    if (mode != ScreenMode::Story && mode != ScreenMode::PageRewind) return;
    const int button = AllowedQuickButton(QuickButtonAt(at), QuickButtonContextNow());
    // Without a change of button there is nothing to redraw, which spares the work on small
    // pointer movements.
    if (button == input.hoveredButton) return;
    // The hover moves; states 2 (skip, auto, a button held down) stay.
    Variables& v = state.variables;
    // Moving from button 3 to button 5 sets 3 from 1 back to 0 and 5 from 0 to 1. If 5 is at 2, it
    // keeps that.
    for (int b = 1; b <= kQuickButtonCount; ++b)
        if (ButtonState(v, b) == 1) ButtonState(v, b) = 0;
    if (button != 0 && ButtonState(v, button) == 0) ButtonState(v, button) = 1;
    input.hoveredButton = button;
    RedrawButtons();
}

// The result tells the caller whether the click was used up by a button.
bool Engine::QuickButtonAction(Point at) {
    const int button = AllowedQuickButton(QuickButtonAt(at), QuickButtonContextNow());
    if (button == 0) return false;
    RunQuickButton(button);
    return true;
}

// Two tests apply: FunctionKeyActs judges the key by permission, game in progress and auto speed,
// then the button it stands for must be allowed as a click would be.
void Engine::FunctionKeyButton(int key) {
    const Variables& v = state.variables;
    if (!FunctionKeyActs(key, v.S(SystemValue::SaveLoadPermission),
                         v.S(SystemValue::GameInProgress), v.S(SystemValue::AutoSpeed)))
        return;
    const int button = AllowedQuickButton(QuickButtonForFunctionKey(key), QuickButtonContextNow());
    if (button != 0) RunQuickButton(button);
}

// Shows the button held down for 50 ms before its action runs. The wait pumps events, so other
// input can be handled in between and the game's state may have changed when this returns.
void Engine::PressButton(int button) {
    Variables& v = state.variables;
    ButtonState(v, button) = 2;
    RedrawButtons();
    WaitPumping(kPressMs);
    ButtonState(v, button) = 0;
    RedrawButtons();
}

void Engine::RunQuickButton(int button) {
    Variables& v = state.variables;
    std::int32_t& speed = v.S(SystemValue::AutoSpeed);
    // LastAutoSpeed is left alone, so a later ToggleAuto resumes with the speed stored there.
    const auto autoOff = [&] {
        speed = 0;
        v.S(SystemValue::AutoButton) = 0;
    };
    switch (button) {
        case 1:
            if (shell.skipMode != 0) {
                BreakSkip();
                RedrawButtons();
            } else {
                StartSkip();
            }
            break;
        case 2:
            ToggleAuto();
            break;
        case 3:
            autoOff();
            PressButton(3);
            HideWindow();
            break;
        case 4:
            PressButton(4);
            QuickSave();
            break;
        case 5:
            PressButton(5);
            AskYesNo(kQuickLoadQuestion, QuestionKind::QuickLoad);
            break;
        case 6:
            autoOff();
            OpenBacklog();
            // OpenBacklog leaves its button at 1 after opening; clearing button 6 keeps it from
            // staying lit.
            ButtonState(v, 6) = 0;
            break;
        case 7:
            ReplayLastVoice();
            break;
        case 8:
            OpenSettings();
            break;
        case 9:
            // Faster stops at 10 and does nothing at 0, so this button cannot switch auto mode on.
            if (speed != 0 && speed < 10) speed += 1;
            RedrawButtons();
            break;
        case 10:
            // Slower stops at 1, because 0 would switch auto mode off.
            if (speed > 1) speed -= 1;
            RedrawButtons();
            break;
        case 11:
        case 12:
            ButtonState(v, button) = 2;
            RedrawButtons();
            ButtonState(v, button) = 0;
            RedrawButtons();
            if (shell.effectRunning) break;
            sound.PlayUnlessSkipping(button == 11 ? "SSE05" : "SSE06");
            if (button == 11)
                OpenSaveDialog();
            else
                OpenLoadDialog();
            break;
        default:
            break;
    }
    // The remembered button is spent by the actions that change the page.
    if (button <= 7) input.hoveredButton = 0;
}

}  // namespace varnok
