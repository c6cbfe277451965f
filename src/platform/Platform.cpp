#include "platform/Platform.hpp"

#include <ctime>

#include "platform/TerminationSignals.hpp"

namespace varnok {

std::uint32_t Platform::WallClockSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

bool Platform::TerminationRequested() {
    return TerminationSignals::Received() != 0;
}

}  // namespace varnok
