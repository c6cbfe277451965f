/*
 * Drives the story from three sides that share the shell state and the pacing record. Idle runs
 * the interpreter when nothing waits, Tick counts the timed waits down and answers click waits in
 * auto mode, and clicks and keys end waits or switch skip and auto mode. A wait ends when its
 * field is cleared, and a later idle pass then takes the script up again.
 */
#include "engine/screens/StoryMode.hpp"

#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

IdleEnd StoryMode::Idle(std::uint64_t passStartMs) {
    ShellState& shell = engine_.shell;
    StoryPacing& pacing = engine_.state.pacing;
    if (shell.startPending) {
        engine_.StartGame();
        shell.startPending = false;
        return IdleEnd::Rest;
    }
    // A quit asked for while the engine is busy stays pending, because this return comes before
    // the quit check.
    if (shell.engineBusy) return IdleEnd::Rest;
    // One number is drawn on every pass that is not busy, so the sequence moves on even while the
    // story waits.
    engine_.random.Next();
    if (shell.quitRequested) {
        engine_.Close();
        return IdleEnd::Done;
    }
    // Skipping answers click waits without a click. Kinds that clear the page go through
    // ResolveClickWait first; the others are just dropped.
    if (shell.skipMode != 0) {
        if (ClearsPage(pacing.waitKind)) engine_.message.ResolveClickWait();
        pacing.waitKind = WaitKind::None;
    }
    if (shell.choiceMode == ChoiceMode::None && pacing.waitTicks == 0 &&
        pacing.waitKind == WaitKind::None && !shell.voiceWait) {
        // The counter is in idle passes: 50 holds the script for 50 passes, about a second at 20
        // ms each, and the interpreter runs on the pass after it reaches 0. A negative counter is
        // not counted down, so the sleep lasts until something else clears it, such as a click.
        if (shell.sleepCounter == 0) {
            if (pacing.interpreterEnabled) engine_.interpreter.Run();
            // Read after Run, so a speed the script has just set already paces this pass: speed 1
            // gives 19 ms, speed 10 gives 55 ms.
            const std::int32_t autoSpeed = engine_.state.variables.S(SystemValue::AutoSpeed);
            if (autoSpeed != 0) {
                // Auto mode lengthens the passes that ran the interpreter.
                SleepUntil(engine_.platform, passStartMs,
                           static_cast<std::uint64_t>(autoSpeed) * 4 + 15);
                return IdleEnd::Done;
            }
        } else if (shell.sleepCounter > 0) {
            shell.sleepCounter -= 1;
        }
    }
    return IdleEnd::Continue;
}

void StoryMode::Tick() {
    ShellState& shell = engine_.shell;
    StoryPacing& pacing = engine_.state.pacing;
    if (shell.backlogOpen != 0 || shell.engineBusy) return;
    if (shell.choiceMode != ChoiceMode::None && shell.systemMenuMode == 0) {
        engine_.choices.ChoiceTick();
        return;
    }
    // The voice wait is ended here by polling: it lasts until neither a voice nor an effect plays.
    if (!engine_.sound.IsVoiceOrEffectPlaying()) shell.voiceWait = false;
    // While ticks remain, the deferred music start, auto mode and the click-wait icon below all
    // wait too. With 2 ticks, two calls stop here and the third goes on.
    if (pacing.waitTicks > 0) {
        pacing.waitTicks -= 1;
        return;
    }
    // The quick buttons' hover is redrawn here once they exist.
    engine_.music.DeferredStartTick();
    if (pacing.waitKind == WaitKind::None || shell.engineBusy) return;
    if (engine_.state.variables.S(SystemValue::AutoSpeed) != 0) {
        if (engine_.message.AutoAdvanceTick()) {
            // With the text window closed the wait is dropped without being resolved.
            if (engine_.state.textWindowOpen) engine_.message.ResolveClickWait();
            pacing.waitKind = WaitKind::None;
        }
        return;
    }
    if (pacing.waitKind != WaitKind::ClearPageNoIcon && shell.skipMode == 0)
        engine_.textWindow.ShowClickWait();
}

bool StoryMode::MouseDown(MouseButton button, Point at) {
    AdvanceClick(button, at);
    return true;
}

void StoryMode::AdvanceClick(MouseButton button, Point at) {
    ShellState& shell = engine_.shell;
    StoryPacing& pacing = engine_.state.pacing;
    Variables& v = engine_.state.variables;
    TypingState& typing = engine_.typing;
    const bool noChoice = shell.choiceMode == ChoiceMode::None;
    const bool autoMode = v.S(SystemValue::AutoSpeed) != 0;
    // Auto mode answers the waits itself while the window shows the text.
    if (autoMode && engine_.state.textWindowOpen && shell.skipMode == 0) {
        // The speed strip is 80 pixels wide with 8 pixels a step: x 704 gives 10 and x 783 gives
        // 10 - 79 / 8 = 1. The result stays within 1 to 10, so a click here cannot switch auto
        // mode off by setting 0.
        if (at.x >= 704 && at.x <= 783 && at.y >= 577 && at.y <= 590) {
            const int speed = 10 - (at.x - 704) / 8;
            v.S(SystemValue::AutoSpeed) = speed;
            v.S(SystemValue::LastAutoSpeed) = speed;
            engine_.RedrawButtons();
            return;
        }
        if (noChoice) {
            if (button == MouseButton::Right) {
                v.S(SystemValue::AutoSpeed) = 0;
                v.S(SystemValue::AutoButton) = 0;
                engine_.RedrawButtons();
            } else if (button == MouseButton::Left && !engine_.QuickButtonAction(at)) {
                // A click only hurries auto mode on.
                if (pacing.waitKind != WaitKind::None) {
                    if (typing.autoWaitTicks > 1) typing.autoWaitTicks = 1;
                } else {
                    typing.finishFast = true;
                }
            }
            return;
        }
    }
    if (engine_.settings.delay == 0 && pacing.waitKind == WaitKind::None && noChoice)
        typing.finishFast = true;
    // A click during a sleep is used up by ending it, negative sleeps included; ClickInterrupted
    // records that for the script.
    if (shell.sleepCounter != 0) {
        shell.sleepCounter = 0;
        v.S(SystemValue::ClickInterrupted) = 1;
        return;
    }
    if (shell.skipMode != 0 && noChoice) {
        engine_.BreakSkip();
        return;
    }
    switch (button) {
        case MouseButton::Left:
            if (noChoice) {
                engine_.QuickButtonHover(at);
                if (engine_.QuickButtonAction(at)) return;
                engine_.message.ResolveClickWait();
            } else if (shell.clickDebounce == 0) {
                // A left click during the debounce does not reach the choices, yet it sets the
                // count back to 5 below.
                engine_.choices.ClickAt(button, at);
            }
            // With a choice shown its overlay takes the click.
            shell.clickDebounce = 5;
            break;
        case MouseButton::Middle:
            shell.clickDebounce = 5;
            break;
        case MouseButton::Right:
            // Click maps take the right click as a choice; in the story it is
            // the right-click action.
            if (shell.choiceMode == ChoiceMode::ClickMap) {
                engine_.choices.ClickAt(button, at);
                break;
            }
            if (engine_.state.pacing.screenMode == ScreenMode::Story) engine_.RightClickAction();
            break;
    }
}

bool StoryMode::MouseUp(MouseButton, Point) {
    Variables& v = engine_.state.variables;
    bool anyPressed = false;
    for (int i = 0; i < 3; ++i) {
        // The quick buttons' pressed flags are three system variables in a row, starting at
        // QuickButtonPressed.
        std::int32_t& pressed = v.S(static_cast<int>(SystemValue::QuickButtonPressed) + i);
        if (pressed != 0) anyPressed = true;
        pressed = 0;
    }
    if (anyPressed) engine_.RedrawButtons();
    return true;
}

bool StoryMode::MouseMove(Point at) {
    if (engine_.shell.choiceMode == ChoiceMode::None && engine_.shell.skipMode != 0) return true;
    engine_.QuickButtonHover(at);
    return true;
}

bool StoryMode::Wheel(int delta) {
    // Turning the wheel up looks back; down does nothing in the story.
    if (engine_.shell.choiceMode != ChoiceMode::None || delta <= 0) return true;
    if (engine_.settings.wheelMode != 0)
        engine_.OpenBacklog();
    else
        engine_.OpenPageHistory();
    return true;
}

bool StoryMode::KeyDown(Key key) {
    ShellState& shell = engine_.shell;
    Variables& v = engine_.state.variables;
    if (engine_.settings.swapShiftAndCtrl != 0) {
        if (key == Key::Shift)
            key = Key::Control;
        else if (key == Key::Control)
            key = Key::Shift;
    }
    switch (key) {
        case Key::Tab:
            engine_.RightClickAction();
            break;
        case Key::Shift: {
            shell.skipMode = 0;
            // A reference, so the default of 4 is stored as well. With both speeds 0 the first
            // press sets auto speed 4; the next sets 0 and keeps 4 for the press after that.
            std::int32_t& last = v.S(SystemValue::LastAutoSpeed);
            if (last == 0) last = 4;
            std::int32_t& speed = v.S(SystemValue::AutoSpeed);
            speed = speed != 0 ? 0 : last;
            engine_.RedrawButtons();
            break;
        }
        case Key::Control:
            if (shell.engineBusy) break;
            if (shell.skipMode != 0) {
                engine_.BreakSkip();
            } else {
                v.S(SystemValue::AutoSpeed) = 0;
                engine_.BreakSkip();
                engine_.StartSkip();
            }
            break;
        case Key::Left:
            engine_.OpenPageHistory();
            break;
        default:
            // F1 to F12 become buttons 1 to 12, which needs the Key values to be consecutive.
            if (key >= Key::F1 && key <= Key::F12)
                engine_.FunctionKeyButton(static_cast<int>(key) - static_cast<int>(Key::F1) + 1);
            break;
    }
    return true;
}

}  // namespace varnok
