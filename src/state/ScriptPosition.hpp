#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FixedText.hpp"

namespace varnok {

constexpr std::size_t kScriptBufferSize = 262144;
constexpr std::size_t kLineBufferSize = 2048;  // a line holds at most 2,047 bytes
constexpr std::size_t kScriptNameSize = 30;    // 29 characters and the NUL
constexpr std::int32_t kPastEndOfScript = 16777215;

using ScriptName = FixedText<kScriptNameSize>;

// Where the interpreter stands in the running scenario script, and the line
// it is working on. The script's text itself is reloaded from the archives
// by name, so only this is kept with a saved game.
struct ScriptPosition {
    std::int32_t size = 0;        // bytes of the loaded script
    std::int32_t readOffset = 0;  // start of the next line to read
    std::int32_t lineOffset = 0;  // start of the current line
    bool needLine = true;         // false while the current line is story text being typed
    ScriptName currentName;       // the name the running script was entered under
    ScriptName lastLoadedName;    // the script last loaded into the buffer
    std::array<char, kLineBufferSize> line{};  // the current line with its NUL
    std::int32_t linePosition = 0;             // next byte of the line to type

    std::string_view Line() const {
        return {line.data(), std::char_traits<char>::length(line.data())};
    }
};

}  // namespace varnok
