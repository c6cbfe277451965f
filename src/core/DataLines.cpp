/*
 * Cuts script text into lines and fields, trims them and reads their leading numbers. The pieces
 * are views into the caller's bytes, so those bytes must outlive them.
 */
#include "core/DataLines.hpp"

#include "core/Decimal.hpp"

namespace varnok {

std::vector<std::string_view> DataLines(std::span<const std::uint8_t> script) {
    std::vector<std::string_view> lines;
    const std::string_view text(reinterpret_cast<const char*>(script.data()), script.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Without a closing NUL this passes the size and ends the loop. The bytes "a", NUL, NUL,
        // "b", NUL give "a", an empty line and "b"; the last NUL adds no line.
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // What follows the last separator is a field even when empty, so "a,,b," gives four
            // fields.
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<std::int32_t> LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // LeadingInteger returns 0 when there are no digits, so they are checked for first: "-x" gives
    // nullopt, "0x" gives 0.
    if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    return LeadingInteger(text);
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace varnok
