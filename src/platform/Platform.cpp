#include "platform/Platform.hpp"

#include <ctime>

namespace varnok {

std::uint32_t Platform::WallClockSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace varnok
