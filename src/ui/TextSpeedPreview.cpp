/*
 * Works out from the time alone how much of the line shows, with no state kept between calls.
 */
#include "ui/TextSpeedPreview.hpp"

#include <algorithm>

namespace varnok {

TextSpeedPreviewFrame PreviewTextSpeed(int lineCharacters, bool typingEffect, int autoSpeed,
                                       std::uint64_t elapsedMs) {
    const int count = std::max(lineCharacters, 0);
    const int speed = std::clamp(autoSpeed, 0, 10);
    const std::uint64_t passMs = speed != 0 ? std::max(20, speed * 4 + 15) : 20;
    const std::uint64_t typingMs = typingEffect ? passMs * static_cast<std::uint64_t>(count) : 0;
    if (speed != 0) {
        const std::uint64_t waitTicks =
            static_cast<std::uint64_t>(count / (22 - speed) + 2 * speed + 2);
        // Speed 6 with 40 characters types for 40 x 39 = 1560 ms and waits 16 ticks, so the cycle
        // is 2440 ms and 2500 wraps to 60.
        elapsedMs %= typingMs + waitTicks * 55;
    }
    if (elapsedMs >= typingMs) return {count, speed != 0};
    return {static_cast<int>(elapsedMs / passMs), false};
}

}  // namespace varnok
