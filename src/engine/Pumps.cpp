#include <algorithm>

#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

namespace {

// Sleeps until `start` + `length` ms; no sleep when that moment has passed.
void SleepUntil(Platform& platform, std::uint64_t start, std::uint64_t length) {
    const std::uint64_t now = platform.NowMs();
    if (now < start + length) platform.SleepMs(static_cast<std::uint32_t>(start + length - now));
}

}  // namespace

std::uint64_t Engine::NowMs() {
    return platform.NowMs();
}

void Engine::SleepMs(std::uint32_t milliseconds) {
    platform.SleepMs(milliseconds);
}

void Engine::WaitPumping(std::uint32_t milliseconds) {
    const std::uint64_t end = platform.NowMs() + milliseconds;
    for (;;) {
        PumpEvents();
        const std::uint64_t now = platform.NowMs();
        if (now >= end) return;
        platform.SleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(end - now, 5)));
    }
}

bool Engine::PumpEvents() {
    bool handled = false;
    InputEvent event;
    while (!closed_ && platform.PollEvent(event)) {
        handled = true;
        DispatchInput(event);
    }
    if (ServiceTimer()) handled = true;
    return handled;
}

bool Engine::ServiceTimer() {
    // A window timer: one tick whenever its interval has passed, never a
    // burst of ticks to catch up after a long blocking operation.
    const std::uint64_t now = platform.NowMs();
    if (closed_ || now - lastTickMs_ < kTimerIntervalMs) return false;
    lastTickMs_ += kTimerIntervalMs;
    if (now - lastTickMs_ >= kTimerIntervalMs) lastTickMs_ = now;
    Timer1Timer();
    return true;
}

void Engine::AppIdle() {
    shell.idleCounter += 1;
    const std::uint64_t start = platform.NowMs();
    if (shell.clickDebounce > 0) shell.clickDebounce -= 1;
    if (shell.backlogOpen != 0 || shell.systemMenuMode != 0) {
        SleepUntil(platform, start, kIdlePassMs);
        return;
    }
    effectSet.movie.ShowDueFrame();
    switch (screens.Mode(state.pacing.screenMode).Idle(start)) {
        case IdleEnd::Done:
            return;
        case IdleEnd::Rest:
            SleepUntil(platform, start, kIdlePassMs);
            return;
        case IdleEnd::Continue:
            break;
    }
    if (!shell.engineBusy) effectSet.background.Step(shell.idleCounter);
    SleepUntil(platform, start, kIdlePassMs);
}

void Engine::Timer1Timer() {
    shell.tickCounter += 1;
    music.UpdateMusic();
    if (effectSet.movie.Playing()) {
        effectSet.movie.Tick();
        if (!effectSet.movie.Playing()) UpdateCommandAvailability();
    }
    effectSet.emote.Tick(shell.tickCounter);
    cursors.Tick(platform.NowMs());
    // The watch list runs here once it exists.
    screens.Mode(state.pacing.screenMode).Tick();
}

}  // namespace varnok
