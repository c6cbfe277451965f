#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::vnktool {

// Script entries are stored as Shift-JIS lines, each ended by one NUL, with
// every byte negated. The text form is UTF-8 with "\n" in place of the NULs.

struct ScriptTextError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in characters
    std::string message;     // what is wrong there (UTF-8)
};

// Text to stored bytes. A UTF-8 byte-order mark at the start is dropped. Fails
// at the first malformed UTF-8, NUL, or character without a Shift-JIS form.
std::optional<std::vector<std::uint8_t>> EncodeScriptText(std::string_view utf8Text,
                                                          ScriptTextError* error);

struct ScriptLineWarning {
    std::size_t line = 0;  // 1-based
    std::string message;
};

struct DecodedScript {
    std::string text;
    // Lines whose text would not encode back to the same bytes.
    std::vector<ScriptLineWarning> warnings;
};

// Stored bytes to text. Bytes that are not Shift-JIS become U+FFFD.
DecodedScript DecodeScriptBytes(std::span<const std::uint8_t> stored);

// Prepares a script source written by hand for encoding: drops a byte-order
// mark, turns "\r\n" into "\n" and ends a last line that lacks it with "\n".
std::string NormalizeScriptSource(std::string_view utf8Text);

}  // namespace varnok::vnktool
