/*
 * Turns a data script into two flat lists. FindSection cuts out a named section as blocks of
 * lines, forEachItem picks the numbered lines from them and splits their values at commas, and
 * ParseViewerLists stores the results upper-cased. The intermediate steps work on views into the
 * script's bytes, while the lists returned own their strings.
 */
#include "extras/ViewerLists.hpp"

#include <algorithm>

#include "core/DataLines.hpp"
#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

// A page's block holds at most this many lines and an item this many pictures.
constexpr std::size_t kBlockLines = 51;
constexpr std::size_t kItemPictures = 50;

// Empty fields are kept, so positions hold: "a,,b" gives "a", "" and "b". An empty text gives one
// empty value, so the result has at least one element.
std::vector<std::string_view> Values(std::string_view text) {
    std::vector<std::string_view> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        values.push_back(
            text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

// An empty key is refused explicitly, because all_of is true for an empty range.
bool IsNumber(std::string_view key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One section: its header keys up to the first "}", then its "{" ... "}"
// blocks until the next section starts.
struct Section {
    int type = 0;
    std::vector<std::vector<std::string_view>> blocks;
};

std::optional<Section> FindSection(const std::vector<std::string_view>& lines,
                                   std::string_view name) {
    std::size_t i = 0;
    while (i < lines.size() && !(lines[i].size() > 1 && lines[i][0] == ':' &&
                                 sjis::EqualsIgnoreCase(lines[i].substr(1), name)))
        ++i;
    if (i == lines.size()) return std::nullopt;
    Section section;
    // Only a line that is exactly "}" ends the header. If TYPE appears twice the later one counts,
    // and without it the type stays 0.
    for (++i; i < lines.size() && lines[i] != "}"; ++i) {
        const std::string_view line = lines[i];
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            sjis::EqualsIgnoreCase(line.substr(0, colon), "TYPE"))
            section.type = LeadingInteger(line.substr(colon + 1));
    }
    // Points at the block being filled, or is null between blocks, where lines are ignored. Adding
    // a block can move the others in memory, so the pointer is set anew each time.
    std::vector<std::string_view>* block = nullptr;
    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && line[0] == ':') break;  // the next section
        if (line == "{") {
            block = &section.blocks.emplace_back();
        } else if (line == "}") {
            // Braces are tested before the size limit, so a full block drops further lines but
            // still closes properly.
            block = nullptr;
        } else if (block && !line.empty() && block->size() < kBlockLines) {
            block->push_back(line);
        }
    }
    return section;
}

}  // namespace

// The number is the place in the list, counted from 0. If a name is listed twice, its first place
// is the answer.
std::optional<int> ViewerLists::PictureNumber(std::string_view upperName) const {
    const auto found = std::find(pictures.begin(), pictures.end(), upperName);
    if (found == pictures.end()) return std::nullopt;
    return static_cast<int>(found - pictures.begin());
}

ViewerLists ParseViewerLists(std::span<const std::uint8_t> script) {
    ViewerLists lists;
    const std::vector<std::string_view> lines = DataLines(script);
    // Item lines are "n:values"; other keys (GRA) are not items.
    const auto forEachItem = [](const Section& section, auto f) {
        for (const auto& block : section.blocks)
            for (const std::string_view line : block) {
                const std::size_t colon = line.find(':');
                if (colon == std::string_view::npos || !IsNumber(line.substr(0, colon))) continue;
                f(Values(line.substr(colon + 1)));
            }
    };
    // Pictures are numbered in reading order, whatever number stands before the colon. An empty
    // value takes no number: "1:A01,,A02" adds A01 and A02 one right after the other. It does
    // count towards the limit of an item, though.
    if (const auto gallery = FindSection(lines, "VIEW_1"))
        forEachItem(*gallery, [&](const std::vector<std::string_view>& values) {
            for (std::size_t k = 0; k < values.size() && k < kItemPictures; ++k)
                if (!values[k].empty()) lists.pictures.push_back(sjis::UpperCase(values[k]));
        });
    // Only a section of type 1 gives scene flags. The line "3:120,s01:5" has the values "120" and
    // "s01:5" and becomes script S01 with flag 120: whatever follows the colon in the second value
    // is cut off.
    if (const auto scenes = FindSection(lines, "VIEW_2"); scenes && scenes->type == 1)
        forEachItem(*scenes, [&](const std::vector<std::string_view>& values) {
            if (values.size() < 2) return;
            const std::string_view script = values[1].substr(0, values[1].find(':'));
            lists.sceneFlags.push_back({sjis::UpperCase(script), LeadingInteger(values[0])});
        });
    return lists;
}

}  // namespace varnok
