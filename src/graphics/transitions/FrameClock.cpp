/*
 * Turns elapsed host time into a frame count and a sleep, both measured from a base that Start
 * sets and WaitNextFrame moves on.
 */
#include "graphics/transitions/FrameClock.hpp"

#include <algorithm>

#include "graphics/BlockingHost.hpp"

namespace varnok {

void FrameClock::Start() {
    baseMs_ = host_.NowMs();
}

std::uint64_t FrameClock::NowMs() const {
    return host_.NowMs();
}

int FrameClock::WaitNextFrame(int periodMs) {
    host_.PumpMessages();
    // A period of 0 or less becomes 1, which keeps the division below defined.
    const std::uint64_t period = periodMs > 0 ? static_cast<std::uint64_t>(periodMs) : 1;
    const std::uint64_t now = host_.NowMs();
    const std::uint64_t elapsed = now > baseMs_ ? now - baseMs_ : 0;
    // With 45 ms elapsed and a period of 20, this gives 3 frames, ending 60 ms after the base.
    const std::uint64_t frames = elapsed < period ? 1 : elapsed / period + 1;
    const std::uint64_t frameEnd = baseMs_ + frames * period;
    if (frameEnd > now) host_.SleepMs(static_cast<std::uint32_t>(frameEnd - now));
    // The planned end, not the wake-up time, so oversleeping does not add up.
    baseMs_ = frameEnd;
    // A clock that jumps far ahead still gives a count the callers can add.
    return static_cast<int>(std::min<std::uint64_t>(frames, 1u << 20));
}

void FrameClock::WaitUntilTick(std::uint64_t deadlineMs) {
    const std::uint64_t now = host_.NowMs();
    if (deadlineMs > now) host_.SleepMs(static_cast<std::uint32_t>(deadlineMs - now));
    host_.PumpMessages();
}

}  // namespace varnok
