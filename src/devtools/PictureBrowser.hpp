#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace picture_browser
}  // namespace varnok
