#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/FixedText.hpp"

namespace varnok {

constexpr std::size_t kScriptBufferSize = 262144;
constexpr std::size_t kLineBufferSize = 2048;  // a line holds at most 2,047 bytes
constexpr std::size_t kScriptNameSize = 30;    // 29 characters and the NUL
constexpr std::int32_t kPastEndOfScript = 16777215;

using ScriptName = FixedText<kScriptNameSize>;

// The running scenario script: NUL-separated Shift-JIS lines after the byte
// transform, and where the interpreter stands in it.
struct MainScript {
    std::array<std::uint8_t, kScriptBufferSize> text{};
    std::int32_t size = 0;
    std::int32_t readOffset = 0;  // start of the next line to read
    std::int32_t lineOffset = 0;  // start of the current line
    bool needLine = true;         // false while the current line is story text being typed
    ScriptName currentName;       // the name the running script was entered under
    ScriptName lastLoadedName;    // the script last loaded into this buffer
    std::array<char, kLineBufferSize> line{};  // the current line with its NUL
    std::int32_t linePosition = 0;             // next byte of the line to type

    std::string_view Line() const {
        return {line.data(), std::char_traits<char>::length(line.data())};
    }
    std::string_view TextView() const {
        return {reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(size)};
    }
};

// The data-script buffer: one line-oriented data file at a time, read by the
// feature that loaded it; never executed.
struct DataScript {
    std::array<std::uint8_t, kScriptBufferSize> text{};
    std::int32_t size = 0;
    std::int32_t readPosition = 0;

    std::span<const std::uint8_t> Bytes() const {
        return {text.data(), static_cast<std::size_t>(size)};
    }
    // The next line (without its NUL), or nullopt at the end of the data.
    std::optional<std::string_view> NextLine();
};

}  // namespace varnok
