#include "platform/Platform.hpp"

#include <ctime>

#include "platform/TerminationSignals.hpp"

namespace varnok {

std::uint32_t Platform::WallClockSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void SleepUntil(Platform& platform, std::uint64_t start, std::uint64_t length) {
    const std::uint64_t now = platform.NowMs();
    if (now < start + length) platform.SleepMs(static_cast<std::uint32_t>(start + length - now));
}

bool Platform::TerminationRequested() {
    return TerminationSignals::Received() != 0;
}

}  // namespace varnok
