#include "engine/Engine.hpp"
#include "platform/Platform.hpp"
#include "script/ControlFlow.hpp"

namespace varnok {

void Engine::DispatchInput(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::MouseDown:
            // The toolbar strip (negative y) gets its buttons with the dialog
            // framework.
            if (event.y >= 0) PBMouseDown(static_cast<int>(event.button), event.x, event.y);
            break;
        case InputEvent::Kind::MouseMove:
            PBMouseMove(event.x, event.y);
            break;
        case InputEvent::Kind::Close:
            Close();
            break;
        // Keys, the wheel and typed characters are routed once the player
        // commands they trigger exist.
        default:
            break;
    }
}

void Engine::PBMouseMove(int x, int y) {
    lastMouse = {x, y};
}

void Engine::PBMouseDown(int button, int x, int y) {
    Variables& v = variables;
    const bool right = button == static_cast<int>(MouseButton::Right);
    switch (v.S(56)) {
        case 56:
            if (right) break;
            shell.sleepCounter = 0;
            if (shell.effectRunning) shell.skipRequest = 1;
            v.S(56) = 0;
            return;
        case 57:
            GotoLabel(*this, v.strings[8].View());
            v.S(56) = 0;
            return;
        case 66:
            return;
        default:
            break;
    }
    if (shell.effectRunning) {
        shell.skipRequest = 1;
        return;
    }
    if (shell.engineBusy) return;
    if (shell.screenMode == 0) AdvanceClick(button, x, y);
}

void Engine::AdvanceClick(int button, int x, int y) {
    const bool noChoice = shell.choiceMode == 0;
    if (settings.delay == 0 && shell.waitKind == 0 && noChoice) message.finishFast = true;
    if (shell.sleepCounter != 0) {
        shell.sleepCounter = 0;
        variables.S(19) = 1;
        return;
    }
    if (shell.skipMode != 0 && noChoice) {
        BreakSkip();
        return;
    }
    switch (static_cast<MouseButton>(button)) {
        case MouseButton::Left:
            if (noChoice && AutoSpeed() != 0) {
                // Auto mode answers the wait itself; a click only hurries it.
                if (shell.waitKind != 0) {
                    if (message.autoWaitTicks > 1) message.autoWaitTicks = 1;
                } else {
                    message.finishFast = true;
                }
            } else if (noChoice) {
                if (shell.waitKind != 0 && shell.waitKind != 4) StopVoiceAfterClick();
                message.ResolveClickWait();
            }
            shell.clickDebounce = 5;
            break;
        case MouseButton::Middle:
            shell.clickDebounce = 5;
            break;
        case MouseButton::Right:
            if (noChoice && AutoSpeed() != 0 && textWindowOpen) {
                variables.S(26) = 0;
                variables.S(61) = 0;
            }
            // The right-click action joins with the menus.
            break;
    }
    (void)x;
    (void)y;
}

}  // namespace varnok

namespace varnok {

void Engine::StopVoiceAfterClick() {
    if (settings.voiceThrough == 0) sound.StopVoice();
}

}  // namespace varnok
