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

void Engine::WaitPumping(std::uint32_t milliseconds) {
    const std::uint64_t end = platform.NowMs() + milliseconds;
    for (;;) {
        PumpMessages();
        const std::uint64_t now = platform.NowMs();
        if (now >= end) return;
        platform.SleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(end - now, 5)));
    }
}

void Engine::PresentDisplay() {
    platform.Present(display, {0, 0, kScreenWidth, kScreenHeight});
}

bool Engine::PumpMessages() {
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
    switch (shell.screenMode) {
        case 0: {
            if (shell.startPending) {
                StartGame();
                shell.startPending = false;
                SleepUntil(platform, start, kIdlePassMs);
                return;
            }
            if (shell.engineBusy) {
                SleepUntil(platform, start, kIdlePassMs);
                return;
            }
            random.Next();
            if (shell.quitRequested) {
                Close();
                return;
            }
            if (shell.skipMode != 0) {
                if (shell.waitKind == 1 || shell.waitKind == 4 || shell.waitKind == 5)
                    message.ResolveClickWait();
                shell.waitKind = 0;
            }
            if (shell.choiceMode == 0 && shell.waitTicks == 0 && shell.waitKind == 0 &&
                !shell.voiceWait) {
                if (shell.sleepCounter == 0) {
                    if (shell.interpreterEnabled) interpreter.Run();
                    if (AutoSpeed() != 0) {
                        SleepUntil(platform, start,
                                   static_cast<std::uint64_t>(AutoSpeed()) * 4 + 15);
                        return;
                    }
                } else if (shell.sleepCounter > 0) {
                    shell.sleepCounter -= 1;
                }
            }
            break;
        }
        // The credits roll (3) and the CG viewer (6) do their idle work here
        // once they exist.
        default:
            break;
    }
    // The background frame animation steps here once it exists.
    SleepUntil(platform, start, kIdlePassMs);
}

void Engine::Timer1Timer() {
    shell.tickCounter += 1;
    music.UpdateMusic();
    // A playing movie is watched here; the watch list and the effect ticker
    // run here; the recollection menu ticks here (screen mode 8). Each joins
    // with its feature.
    if (shell.screenMode != 0 || shell.backlogOpen != 0 || shell.engineBusy) return;
    // The choice screen's tick runs here while a choice is shown.
    if (shell.choiceMode != 0 && shell.systemMenuMode == 0) return;
    if (!sound.IsVoiceOrEffectPlaying()) shell.voiceWait = false;
    if (shell.waitTicks > 0) {
        shell.waitTicks -= 1;
        return;
    }
    // The quick buttons' hover is redrawn here once they exist.
    music.DeferredStartTick();
    if (shell.waitKind == 0 || shell.engineBusy || shell.screenMode != 0) return;
    if (AutoSpeed() != 0) {
        if (message.AutoAdvanceTick()) {
            if (textWindowOpen) message.ResolveClickWait();
            shell.waitKind = 0;
        }
        return;
    }
    if (shell.waitKind != 5 && shell.skipMode == 0) textWindow.ShowClickWait();
}

}  // namespace varnok
