#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/ZeroedBytes.hpp"
#include "state/ScriptPosition.hpp"

namespace varnok {

// The running scenario script: NUL-separated Shift-JIS lines after the byte
// transform. Where the interpreter stands in it is the game state's.
struct MainScript {
    explicit MainScript(ScriptPosition& position) : position(position) {}
    MainScript(const MainScript&) = delete;
    MainScript& operator=(const MainScript&) = delete;

    ScriptPosition& position;

    // Puts a script's bytes into the buffer (at most the buffer's size); the
    // script's size is set apart, in the position. Every change of the text
    // goes through here, so that what was worked out from the old text is
    // known to be stale.
    void Replace(std::span<const std::uint8_t> bytes) {
        std::copy_n(bytes.begin(), std::min(bytes.size(), text_.size()), text_.begin());
        ++generation_;
    }
    // Changes whenever the text may have changed.
    std::uint64_t Generation() const { return generation_; }

    std::string_view TextView() const {
        return {reinterpret_cast<const char*>(text_.data()),
                static_cast<std::size_t>(position.size)};
    }

  private:
    ZeroedBytes text_{kScriptBufferSize};
    std::uint64_t generation_ = 0;
};

}  // namespace varnok
