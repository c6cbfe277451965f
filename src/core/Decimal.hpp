#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varnok {

// Reads a decimal integer the way the game's settings and configuration were
// written by hand: blanks around it are allowed, then an optional sign and
// digits, nothing else. Values outside 32 bits do not read.
inline std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace varnok
