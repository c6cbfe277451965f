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
    if (shell.engineBusy) return IdleEnd::Rest;
    engine_.random.Next();
    if (shell.quitRequested) {
        engine_.Close();
        return IdleEnd::Done;
    }
    if (shell.skipMode != 0) {
        if (ClearsPage(pacing.waitKind)) engine_.message.ResolveClickWait();
        pacing.waitKind = WaitKind::None;
    }
    if (shell.choiceMode == ChoiceMode::None && pacing.waitTicks == 0 &&
        pacing.waitKind == WaitKind::None && !shell.voiceWait) {
        if (shell.sleepCounter == 0) {
            if (pacing.interpreterEnabled) engine_.interpreter.Run();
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
    if (!engine_.sound.IsVoiceOrEffectPlaying()) shell.voiceWait = false;
    if (pacing.waitTicks > 0) {
        pacing.waitTicks -= 1;
        return;
    }
    // The quick buttons' hover is redrawn here once they exist.
    engine_.music.DeferredStartTick();
    if (pacing.waitKind == WaitKind::None || shell.engineBusy) return;
    if (engine_.state.variables.S(SystemValue::AutoSpeed) != 0) {
        if (engine_.message.AutoAdvanceTick()) {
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
    if (engine_.settings.delay == 0 && pacing.waitKind == WaitKind::None && noChoice)
        typing.finishFast = true;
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
            if (noChoice && autoMode) {
                // Auto mode answers the wait itself; a click only hurries it.
                if (pacing.waitKind != WaitKind::None) {
                    if (typing.autoWaitTicks > 1) typing.autoWaitTicks = 1;
                } else {
                    typing.finishFast = true;
                }
            } else if (noChoice) {
                if (pacing.waitKind != WaitKind::None &&
                    pacing.waitKind != WaitKind::ClearPageKeepVoice)
                    engine_.sound.StopVoiceAfterClick();
                engine_.message.ResolveClickWait();
            } else if (shell.clickDebounce == 0) {
                engine_.choices.ClickAt(button, at);
            }
            shell.clickDebounce = 5;
            break;
        case MouseButton::Middle:
            shell.clickDebounce = 5;
            break;
        case MouseButton::Right:
            if (shell.choiceMode == ChoiceMode::ClickMap) {
                engine_.choices.ClickAt(button, at);
                break;
            }
            if (noChoice && autoMode && engine_.state.textWindowOpen) {
                v.S(SystemValue::AutoSpeed) = 0;
                v.S(SystemValue::AutoButton) = 0;
            }
            // The right-click action joins with the menus.
            break;
    }
    (void)at;
}

}  // namespace varnok
