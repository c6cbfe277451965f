#include <algorithm>

#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

std::uint64_t Engine::NowMs() {
    return platform.NowMs();
}

void Engine::SleepMs(std::uint32_t milliseconds) {
    platform.SleepMs(milliseconds);
    // A request to end that came during the sleep ends the game before the
    // blocking operation that slept draws another frame.
    if (!closed_ && platform.TerminationRequested()) Terminate();
}

void Engine::WaitPumping(std::uint32_t milliseconds) {
    BlockingScope scope(*this, "wait");
    const std::uint64_t end = platform.NowMs() + milliseconds;
    for (;;) {
        PumpEvents();
        const std::uint64_t now = platform.NowMs();
        if (now >= end || closed_) return;
        platform.SleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(end - now, 5)));
    }
}

void Engine::BlockingStarted(std::string_view name) {
    if (blockingDepth_ < static_cast<int>(blocking_.size()))
        blocking_[static_cast<std::size_t>(blockingDepth_)] = name;
    blockingDepth_ += 1;
}

void Engine::BlockingEnded() {
    if (blockingDepth_ > 0) blockingDepth_ -= 1;
}

std::string_view Engine::BlockingOperation() const {
    if (blockingDepth_ > 0) return blocking_[0];
    // A movie plays on the timer rather than in a loop of its own, and
    // holds the game all the same.
    if (effectSet.movie.Playing()) return "movie";
    return {};
}

bool Engine::PumpEvents() {
    if (!closed_ && platform.TerminationRequested()) Terminate();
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
    if (shell.backlogOpen != 0 || shell.systemMenuMode != 0 || panic.IsShown()) {
        RestUntil(start + kIdlePassMs);
        return;
    }
    effectSet.movie.ShowDueFrame();
    switch (screens.Mode(state.pacing.screenMode).Idle(start)) {
        case IdleEnd::Done:
            return;
        case IdleEnd::Rest:
            RestUntil(start + kIdlePassMs);
            return;
        case IdleEnd::Continue:
            break;
    }
    if (!shell.engineBusy) effectSet.background.Step(shell.idleCounter);
    RestUntil(start + kIdlePassMs);
}

void Engine::RestUntil(std::uint64_t deadlineMs) {
    // Input that arrives during the rest is handled at once rather than at
    // the pass's end; the passes and the timer keep their rhythm all the
    // same, since the timer is serviced only between passes.
    for (;;) {
        const std::uint64_t now = platform.NowMs();
        if (closed_ || now >= deadlineMs || platform.TerminationRequested()) return;
        if (!platform.WaitEvent(static_cast<std::uint32_t>(deadlineMs - now))) continue;
        InputEvent event;
        while (!closed_ && platform.PollEvent(event))
            DispatchInput(event);
    }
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
    DeveloperTimerTick();
    // The configuration screen holds the game: no game work meanwhile.
    if (shell.configScreenShown) return;
    // The panic screen holds the story still under its picture.
    if (!panic.IsShown()) screens.Mode(state.pacing.screenMode).Tick();
}

}  // namespace varnok
