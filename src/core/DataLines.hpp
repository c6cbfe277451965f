#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace varnok {

// The lines of a loaded data script: NUL-separated Shift-JIS text as the
// script loader leaves it in the data buffer. A final line without a NUL
// still counts, and a carriage return ending a line (a file saved with
// Windows line ends) is not part of it. The views point into `script`.
std::vector<std::string_view> DataLines(std::span<const std::uint8_t> script);

// Splits `text` at every `separator`; an empty text gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator = ',');

// The integer at the start of `text` after blanks (sign and digits, the rest
// ignored), or nullopt when no digit is there. Saturates at the 32-bit range.
std::optional<std::int32_t> LeadingNumber(std::string_view text);

// `text` without the blanks, tabs and carriage returns at either end.
std::string_view TrimBlanks(std::string_view text);
// `text` without the spaces (only those) at either end.
std::string_view TrimSpaces(std::string_view text);

}  // namespace varnok
