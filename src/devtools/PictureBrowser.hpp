#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// The script editor's picture browser: which picture names a filter takes,
// the grid they are shown in, and the bust-up trimming.
namespace picture_browser {

enum class Combination { And = 0, Or = 1, Not = 2 };

struct MatchWord {
    std::string word;  // upper case, without its "#"
    bool trim = false;
};
// A leading "#" switches on bust-up trimming.
MatchWord ParseMatchWord(std::string_view text);

// The names taken, in the order given, stopping once more than 60 are taken.
std::vector<std::string> FilterNames(const std::vector<std::string>& names,
                                     std::string_view matchWord, std::string_view searchText,
                                     Combination combination);

struct Grid {
    int columns = 0, cellWidth = 0, cellHeight = 0, maxNames = 0;
};
Grid GridFor(std::size_t count);

struct TrimRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The bust-up rectangle of a picture `pictureWidth` wide: `trimSize` high,
// 1.333 times as wide, centred, from row `trimStart`.
TrimRect BustUp(int pictureWidth, int trimStart, int trimSize);

// A saved filter: one text of comma-separated fields, "name, match words 1
// to 8, search word, combination (0 AND, 1 OR, 2 NOT), trim start, trim size".
inline constexpr int kMatchWords = 8;
inline constexpr int kMostFilters = 100;
struct FilterDefinition {
    std::string name;
    std::array<std::string, kMatchWords> matchWords;
    std::string searchWord;
    Combination combination = Combination::And;
    int trimStart = 0, trimSize = 0;
};
std::string FormatFilter(const FilterDefinition& filter);
// The fields of a saved filter; a numeric field that is not a decimal
// integer gives the framework's conversion error in `error`.
std::optional<FilterDefinition> ParseFilter(std::string_view text, std::string* error);
// The name field alone, as the filter list shows it.
std::string FilterName(std::string_view text);

// The browser image: the grids fill it exactly.
inline constexpr int kImageWidth = 960, kImageHeight = 300;

// Stretches `source` (the `from` rectangle of it) into `area` of `target`,
// nearest pixel, as a stretched draw does.
void StretchInto(const Surface& source, TrimRect from, Surface& target, TrimRect area);

}  // namespace picture_browser
}  // namespace varnok
