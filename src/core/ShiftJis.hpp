#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// Game text is Shift-JIS (code page 932) everywhere inside the engine; these
// helpers work on it byte-wise and convert to UTF-8 only at the edges.
namespace sjis {

// A lead byte of a two-byte character.
constexpr bool IsLeadByte(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Upper-cases ASCII letters and leaves two-byte characters whole, as the
// Windows ANSI upper-casing of code page 932 does.
std::string UpperCase(std::string_view text);

// Case-insensitive equality in the same sense (ASCII letters only).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The longest prefix of `text` of at most `maxBytes` bytes that does not end
// in the middle of a two-byte character.
std::string_view CutToFit(std::string_view text, std::size_t maxBytes);

// Code page 932 to UTF-8. Bytes that are not valid Shift-JIS become U+FFFD, so
// a damaged name still shows as something readable.
std::string ToUtf8(std::string_view sjisText);

struct EncodeError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in characters
};

// UTF-8 to code page 932. Fails at the first character that has no Shift-JIS
// form (or at malformed UTF-8), reporting where it stands.
std::optional<std::string> FromUtf8(std::string_view utf8Text, EncodeError* error = nullptr);

}  // namespace sjis
}  // namespace varnok
