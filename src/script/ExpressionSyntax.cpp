/*
 * Normalises raw script text before it is parsed as an expression. Both functions copy into a new
 * string, stop at a NUL and leave the caller's bytes alone.
 */
#include "script/ExpressionSyntax.hpp"

#include "core/ShiftJis.hpp"

namespace varnok::expression {

std::string AssignmentText(std::string_view raw) {
    // Upper-case and drop blanks, tabs and full-width blanks (0x81 0x40).
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(raw[i]);
        if (b == 0) break;
        if (b == ' ' || b == '\t') continue;
        if (b == 0x81 && i + 1 < raw.size() && static_cast<std::uint8_t>(raw[i + 1]) == 0x40) {
            ++i;
            continue;
        }
        // Copied as a pair because a trail byte can fall in the range of a to z: 0x83 0x61 would
        // otherwise become 0x83 0x41, a different character.
        if (sjis::IsLeadByte(b) && i + 1 < raw.size()) {
            text += raw[i];
            text += raw[++i];
            continue;
        }
        text += (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : static_cast<char>(b);
    }
    return text;
}

std::string ConditionText(std::string_view raw) {
    if (!raw.empty() && raw[0] == '(') raw.remove_prefix(1);
    std::string text;
    // The limit counts kept characters, so dropped blanks do not use it up.
    for (std::size_t i = 0; i < raw.size() && text.size() < 100; ++i) {
        const char c = raw[i];
        if (c == ')' || c == '\0') break;
        if (c == ' ') continue;
        text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return text;
}

}  // namespace varnok::expression
