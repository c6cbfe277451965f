/*
 * Supplies the stateless steps of a picture search: reading the match word, filtering names,
 * picking a grid for their count and copying a scaled picture into a cell. A filter's fields are
 * also turned into one comma-separated text and back, and FormatFilter and ParseFilter must agree
 * on the order of those fields. Results depend on the arguments alone, so the caller keeps all
 * state between steps.
 */
#include "devtools/PictureBrowser.hpp"

#include <algorithm>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "devtools/VariableEditor.hpp"

namespace varnok::picture_browser {

namespace {
// Filtering stops one name past this, at 61, so a caller can tell a full grid from an overfull
// one; the caller cuts the surplus.
constexpr std::size_t kMostNames = 60;
}

MatchWord ParseMatchWord(std::string_view text) {
    MatchWord match;
    if (!text.empty() && text.front() == '#') {
        match.trim = true;
        text.remove_prefix(1);
    }
    // The word is upper-cased here because FilterNames compares it byte for byte with the names as
    // they stand.
    match.word = sjis::UpperCase(text);
    return match;
}

std::vector<std::string> FilterNames(const std::vector<std::string>& names,
                                     std::string_view matchWord, std::string_view searchText,
                                     Combination combination) {
    const std::string search = sjis::UpperCase(searchText);
    std::vector<std::string> taken;
    for (const std::string& name : names) {
        // An empty match word is found in every name, so it leaves the choice to the search text
        // and the combination.
        const bool hasMatch = name.find(matchWord) != std::string::npos;
        const bool hasSearch = !search.empty() && name.find(search) != std::string::npos;
        bool take = false;
        if (hasMatch) {
            // With an empty search text the match word decides alone, whatever the combination.
            // Otherwise, for a name that has the match word but not the search text, And refuses
            // it while Or and Not take it.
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

// Each grid's columns times cell width give 960 and its rows times cell height give 300, as in 12
// x 80 and 5 x 60. The first has ten cells but takes eight names, so its last two stay empty.
Grid GridFor(std::size_t count) {
    if (count <= 8) return {5, 192, 150, 8};
    if (count <= 24) return {8, 120, 100, 24};
    if (count <= 40) return {10, 96, 75, 40};
    return {12, 80, 60, 60};
}

// The width is cut to a whole number: a trimSize of 300 gives 399, and in a picture 640 wide x is
// (640 - 399) / 2 = 120. In a narrow picture x can be negative, which StretchInto copes with by
// skipping the columns outside.
TrimRect BustUp(int pictureWidth, int trimStart, int trimSize) {
    const int width = static_cast<int>(trimSize * 1.333);
    return {(pictureWidth - width) / 2, trimStart, width, trimSize};
}

namespace {

// Empty fields are kept so that positions hold: "a,,b" gives three fields, and an empty text gives
// one empty field. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// A field's text with the separator taken out, so that it cannot split the
// definition.
std::string Field(std::string_view text) {
    std::string field(text);
    // Removing single bytes is sound in Shift-JIS, where a comma is never the second byte of a
    // character.
    field.erase(std::remove(field.begin(), field.end(), ','), field.end());
    return field;
}

}  // namespace

std::string FormatFilter(const FilterDefinition& filter) {
    std::string text = Field(filter.name);
    for (const std::string& word : filter.matchWords)
        text += "," + Field(word);
    text += "," + Field(filter.searchWord);
    text += "," + std::to_string(static_cast<int>(filter.combination));
    text += "," + std::to_string(filter.trimStart);
    text += "," + std::to_string(filter.trimSize);
    return text;
}

std::optional<FilterDefinition> ParseFilter(std::string_view text, std::string* error) {
    const std::vector<std::string_view> fields = SplitFields(text);
    // A text with too few fields reads as empty ones at the end instead of running past the
    // vector.
    const auto field = [&fields](std::size_t i) {
        return i < fields.size() ? fields[i] : std::string_view();
    };
    FilterDefinition filter;
    filter.name = field(0);
    for (int i = 0; i < kMatchWords; ++i)
        filter.matchWords[static_cast<std::size_t>(i)] = field(1 + static_cast<std::size_t>(i));
    filter.searchWord = field(9);
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string_view number = field(10 + static_cast<std::size_t>(i));
        const auto value = ParseDecimal(number);
        if (!value) {
            if (error) *error = VariableEditor::ConversionError(number);
            return std::nullopt;
        }
        numbers[i] = *value;
    }
    // An unknown combination number falls back to And, so the cast can't yield a value outside the
    // enum.
    filter.combination = numbers[0] >= 0 && numbers[0] <= 2 ? static_cast<Combination>(numbers[0])
                                                            : Combination::And;
    filter.trimStart = numbers[1];
    filter.trimSize = numbers[2];
    return filter;
}

std::string FilterName(std::string_view text) {
    return std::string(text.substr(0, text.find(',')));
}

void StretchInto(const Surface& source, TrimRect from, Surface& target, TrimRect area) {
    if (from.width <= 0 || from.height <= 0 || area.width <= 0 || area.height <= 0) return;
    // The target range is clipped, but the scaling below still counts from area.x and area.y, so a
    // partly hidden area shows the right part of the picture.
    const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.width, target.Width());
    const int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.height, target.Height());
    for (int y = y0; y < y1; ++y) {
        // Multiplying before dividing keeps the fraction, and long long keeps the product from
        // overflowing. For 480 source rows in a cell 150 high, cell row 75 reads source row 240.
        // Positions outside the source leave the target pixel as it was.
        const long long sy =
            from.y + static_cast<long long>(y - area.y) * from.height / area.height;
        if (sy < 0 || sy >= source.Height()) continue;
        const std::uint8_t* sourceRow = source.Row(static_cast<int>(sy));
        std::uint8_t* targetRow = target.Row(y);
        for (int x = x0; x < x1; ++x) {
            const long long sx =
                from.x + static_cast<long long>(x - area.x) * from.width / area.width;
            if (sx < 0 || sx >= source.Width()) continue;
            std::copy_n(sourceRow + sx * 3, 3, targetRow + static_cast<std::size_t>(x) * 3);
        }
    }
}

}  // namespace varnok::picture_browser
