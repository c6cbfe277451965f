#include "devtools/PictureBrowser.hpp"

#include "core/ShiftJis.hpp"

namespace varnok::picture_browser {

namespace {
constexpr std::size_t kMostNames = 60;
}

MatchWord ParseMatchWord(std::string_view text) {
    MatchWord match;
    if (!text.empty() && text.front() == '#') {
        match.trim = true;
        text.remove_prefix(1);
    }
    match.word = sjis::UpperCase(text);
    return match;
}

std::vector<std::string> FilterNames(const std::vector<std::string>& names,
                                     std::string_view matchWord, std::string_view searchText,
                                     Combination combination) {
    const std::string search = sjis::UpperCase(searchText);
    std::vector<std::string> taken;
    for (const std::string& name : names) {
        const bool hasMatch = name.find(matchWord) != std::string::npos;
        const bool hasSearch = !search.empty() && name.find(search) != std::string::npos;
        bool take = false;
        if (hasMatch) {
            take = search.empty() || combination == Combination::Or ||
                   (combination == Combination::And && hasSearch) ||
                   (combination == Combination::Not && !hasSearch);
        } else {
            take = combination == Combination::Or && hasSearch;
        }
        if (!take) continue;
        taken.push_back(name);
        if (taken.size() > kMostNames) break;
    }
    return taken;
}

Grid GridFor(std::size_t count) {
    if (count <= 8) return {5, 192, 150, 8};
    if (count <= 24) return {8, 120, 100, 24};
    if (count <= 40) return {10, 96, 75, 40};
    return {12, 80, 60, 60};
}

TrimRect BustUp(int pictureWidth, int trimStart, int trimSize) {
    const int width = static_cast<int>(trimSize * 1.333);
    return {(pictureWidth - width) / 2, trimStart, width, trimSize};
}

}  // namespace varnok::picture_browser
