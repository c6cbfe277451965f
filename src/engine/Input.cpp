#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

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

void Engine::PBMouseDown(int buttonNumber, int x, int y) {
    Variables& v = state.variables;
    const auto button = static_cast<MouseButton>(buttonNumber);
    const Point at{x, y};
    // A click on a playing movie ends it once its grace period is over.
    if (effectSet.movie.Playing()) {
        if (effectSet.movie.Click()) UpdateCommandAvailability();
        return;
    }
    std::int32_t& nextClick = v.S(SystemValue::NextClick);
    switch (nextClick) {
        case 56:
            if (button == MouseButton::Right) break;
            shell.sleepCounter = 0;
            if (shell.effectRunning) shell.skipRequest = 1;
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
    if (screens.Deliver(OverlayRank::AboveEffects, mouseDown)) return;
    if (shell.effectRunning) {
        shell.skipRequest = 1;
        return;
    }
    if (screens.Deliver(OverlayRank::Question, mouseDown)) return;
    if (shell.engineBusy) return;
    if (screens.Deliver(OverlayRank::View, mouseDown)) return;
    screens.Mode(state.pacing.screenMode).MouseDown(button, at);
}

}  // namespace varnok
