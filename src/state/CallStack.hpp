#pragma once

#include <array>
#include <cstdint>

#include "state/ScriptPosition.hpp"

namespace varnok {

constexpr int kCallStackFrames = 9;

// Where each caller left off: frame k belongs to depth k.
struct CallStack {
    struct Frame {
        ScriptName scriptName;
        std::int32_t readOffset = 0;
    };
    std::int32_t depth = 0;
    std::array<Frame, kCallStackFrames> frames;
};

}  // namespace varnok
