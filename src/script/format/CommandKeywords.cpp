/*
 * Looks up a command's number by its keyword and cuts out its arguments. MatchCommandKeyword takes
 * the line without its lead character, while CommandArguments takes the whole line, because the
 * table counts argument positions from that character.
 */
#include "script/format/CommandKeywords.hpp"

namespace varnok {

namespace {

constexpr char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

}  // namespace

bool KeywordMatches(std::string_view text, std::string_view keyword) {
    if (text.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (ToUpperAscii(text[i]) != ToUpperAscii(keyword[i])) return false;
    return true;
}

int MatchCommandKeyword(std::string_view text) {
    // The first match wins, so the table's order decides between keywords that share a beginning.
    for (int number = 0; number < kCommandKeywordCount; ++number)
        if (KeywordMatches(text, kCommandKeywords[static_cast<std::size_t>(number)].keyword))
            return number;
    return -1;
}

std::string_view CommandArguments(std::string_view line, int number) {
    if (number < 0 || number >= kCommandKeywordCount) return {};
    // For "@bg sky" the table gives 4, past "@bg ", and the result is "sky".
    const auto at =
        static_cast<std::size_t>(kCommandKeywords[static_cast<std::size_t>(number)].argsAt);
    return at < line.size() ? line.substr(at) : std::string_view{};
}

}  // namespace varnok
