#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "state/ScriptPosition.hpp"

namespace varnok {

// The running scenario script: NUL-separated Shift-JIS lines after the byte
// transform. Where the interpreter stands in it is the game state's.
struct MainScript {
    explicit MainScript(ScriptPosition& position) : position(position) {}
    MainScript(const MainScript&) = delete;
    MainScript& operator=(const MainScript&) = delete;

    ScriptPosition& position;
    std::array<std::uint8_t, kScriptBufferSize> text{};

    std::string_view TextView() const {
        return {reinterpret_cast<const char*>(text.data()),
                static_cast<std::size_t>(position.size)};
    }
};

}  // namespace varnok
