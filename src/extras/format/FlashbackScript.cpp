/*
 * Parses the recollection list in one pass, then answers questions about the result without
 * changing it. The position of a line in `entries` is the key that joins everything: ScenesToMark
 * returns such positions as bits, and LayOutSceneList hands the same positions to `sceneSeen`.
 * SceneCellOrigin and SceneCellAt convert between the cell numbers of that layout and pixels.
 * Names are compared in upper case on both sides.
 */
#include "extras/format/FlashbackScript.hpp"

#include "core/DataLines.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

FlashbackEntry Entry(std::string line) {
    FlashbackEntry entry;
    if (line == ":END") {
        entry.kind = FlashbackLine::End;
        entry.title = "END";
    } else if (!line.empty() && line[0] == ':') {
        entry.kind = FlashbackLine::Section;
        entry.title = line.substr(1);
    } else if (!line.empty() && line[0] == '*') {
        entry.kind = FlashbackLine::Heading;
        entry.title = line.substr(1);
    } else {
        const std::vector<std::string_view> fields = SplitFields(line);
        entry.title = std::string(fields[0]);
        if (fields.size() > 1) entry.script = std::string(TrimBlanks(fields[1]));
    }
    entry.text = std::move(line);
    return entry;
}

}  // namespace

// Titles were upper-cased by the parser, so only `name` needs it here. The first of several
// sections with the same name wins.
std::optional<int> FlashbackScript::SectionEntry(std::string_view name) const {
    const std::string upper = sjis::UpperCase(name);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == FlashbackLine::Section && entries[i].title == upper)
            return static_cast<int>(i);
    return std::nullopt;
}

FlashbackScript ParseFlashbackScript(std::span<const std::uint8_t> script) {
    FlashbackScript flashback;
    bool inSettings = false, inPages = false;
    for (const std::string_view raw : DataLines(script)) {
        std::string line = sjis::UpperCase(raw);
        if (!inPages && line == ":SETTING") {
            inSettings = true;
            continue;
        }
        // The first ":" line other than ":SETTING" ends the settings for good; from then on even
        // ":SETTING" is stored as a section.
        if (!inPages && !line.empty() && line[0] == ':') inPages = true;
        if (inPages) {
            // Tested before the push because Entry takes over the contents of `line`.
            const bool end = line == ":END";
            flashback.entries.push_back(Entry(std::move(line)));
            if (end) break;
        } else if (inSettings && !TrimBlanks(line).empty()) {
            // The chapter is added before its names are read, so a line with only blank names
            // still takes up a chapter index.
            std::vector<std::string>& pages = flashback.chapters.emplace_back();
            for (const std::string_view name : SplitFields(line))
                if (!TrimBlanks(name).empty()) pages.emplace_back(TrimBlanks(name));
        }
    }
    return flashback;
}

std::vector<int> ScenesToMark(const FlashbackScript& flashback, std::string_view name) {
    const std::string upper = sjis::UpperCase(name);
    // Headings and sections have an empty `script`, and so may scenes, so an empty name must not
    // reach the comparison.
    if (upper.empty()) return {};
    const auto& entries = flashback.entries;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (entries[n].kind != FlashbackLine::Scene || entries[n].script != upper) continue;
        std::vector<int> bits{static_cast<int>(n)};
        // The group heading above it; the empty heading "*" only spaces the
        // list and belongs to no group.
        for (std::size_t h = n - 1; h >= 1 && h < n; --h)
            if (entries[h].kind == FlashbackLine::Heading && !entries[h].title.empty()) {
                bits.push_back(static_cast<int>(h));
                break;
            }
        return bits;
    }
    return {};
}

std::vector<SceneCell> LayOutSceneList(const FlashbackScript& flashback, std::string_view section,
                                       const std::function<bool(int)>& sceneSeen) {
    std::vector<SceneCell> cells;
    const auto start = flashback.SectionEntry(section);
    if (!start) return cells;
    const auto& entries = flashback.entries;
    int cell = 0;
    for (int i = *start + 1, read = 0;
         i < static_cast<int>(entries.size()) && read < kSceneListCells && cell < kSceneListCells;
         ++i, ++read) {
        const FlashbackEntry& entry = entries[i];
        if (entry.kind == FlashbackLine::Section || entry.kind == FlashbackLine::End) break;
        if (entry.kind == FlashbackLine::Heading) {
            // Moves on to the next row start unless already there: cell 4 becomes 6, and after the
            // heading the next scene lands on cell 9.
            if (cell % kSceneListColumns != 0) cell += kSceneListColumns - cell % kSceneListColumns;
            if (cell >= kSceneListCells) break;
            if (sceneSeen(i)) cells.push_back({cell, i, true});
            cell += kSceneListColumns;
        } else {
            // Unseen scenes still advance `cell`, so the others keep their places as more are
            // seen.
            if (sceneSeen(i)) cells.push_back({cell, i, false});
            ++cell;
        }
    }
    return cells;
}

ScenePoint SceneCellOrigin(int cell) {
    return {kSceneListLeft + kSceneCellWidth * (cell % kSceneListColumns),
            kSceneListTop + kSceneCellHeight * (cell / kSceneListColumns)};
}

std::optional<int> SceneCellAt(int x, int y) {
    // The right bound keeps the column at most 2: (522 - 25) / 166 is 2, while x 523 would give 3
    // and spill into the next row.
    if (x < kSceneListLeft || x > 522 || y < kSceneListTop || y > 574) return std::nullopt;
    return (y - kSceneListTop) / kSceneCellHeight * kSceneListColumns +
           (x - kSceneListLeft) / kSceneCellWidth;
}

}  // namespace varnok
