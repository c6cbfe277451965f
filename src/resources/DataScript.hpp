#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/ZeroedBytes.hpp"
#include "state/ScriptPosition.hpp"

namespace varnok {

// The data-script buffer: one line-oriented data file at a time ("_config",
// "view", "_sprset", roll files ...), read by the feature that loaded it;
// never executed.
struct DataScript {
    ZeroedBytes text{kScriptBufferSize};
    std::int32_t size = 0;
    std::int32_t readPosition = 0;

    std::span<const std::uint8_t> Bytes() const {
        return {text.data(), static_cast<std::size_t>(size)};
    }
    // The next line (without its NUL), or nullopt at the end of the data.
    std::optional<std::string_view> NextLine();
};

}  // namespace varnok
