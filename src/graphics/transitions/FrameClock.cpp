#include "graphics/transitions/FrameClock.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

void FrameClock::Start() {
    baseMs_ = engine_.platform.NowMs();
}

std::uint64_t FrameClock::NowMs() const {
    return engine_.platform.NowMs();
}

int FrameClock::WaitNextFrame(int periodMs) {
    engine_.PumpMessages();
    const std::uint64_t period = periodMs > 0 ? static_cast<std::uint64_t>(periodMs) : 1;
    const std::uint64_t now = engine_.platform.NowMs();
    const std::uint64_t elapsed = now > baseMs_ ? now - baseMs_ : 0;
    const std::uint64_t frames = elapsed < period ? 1 : elapsed / period + 1;
    const std::uint64_t frameEnd = baseMs_ + frames * period;
    if (frameEnd > now) engine_.platform.SleepMs(static_cast<std::uint32_t>(frameEnd - now));
    baseMs_ = frameEnd;
    // A clock that jumps far ahead still gives a count the callers can add.
    return static_cast<int>(std::min<std::uint64_t>(frames, 1u << 20));
}

void FrameClock::WaitUntilTick(std::uint64_t deadlineMs) {
    const std::uint64_t now = engine_.platform.NowMs();
    if (deadlineMs > now) engine_.platform.SleepMs(static_cast<std::uint32_t>(deadlineMs - now));
    engine_.PumpMessages();
}

}  // namespace varnok
