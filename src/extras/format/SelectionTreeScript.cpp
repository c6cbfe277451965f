/*
 * Reads the tree script in a single pass into a fixed array of sections and supplies the tests on
 * its entries. One line index runs on through all sections, so each tree starts where the one
 * before it stopped.
 */
#include "extras/format/SelectionTreeScript.hpp"

#include "core/DataLines.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

TreeEntry ReadEntry(std::string_view line) {
    TreeEntry entry;
    // Blanks beyond the ninth are not counted and stay at the front of the label.
    while (entry.depth < kTreeMaxDepth && !line.empty() && line.front() == ' ') {
        line.remove_prefix(1);
        ++entry.depth;
    }
    const std::vector<std::string_view> fields = SplitFields(line);
    entry.label = std::string(fields[0]);
    // A flag field without a number names no bit, so the entry never shows.
    if (fields.size() > 1) entry.flag = LeadingNumber(fields[1]).value_or(-1);
    if (fields.size() > 2) entry.target = std::string(fields[2]);
    return entry;
}

}  // namespace

SelectionTreeScript ParseSelectionTrees(std::span<const std::uint8_t> script) {
    SelectionTreeScript trees;
    const std::vector<std::string_view> lines = DataLines(script);
    std::size_t i = 0;
    bool allEnd = false;
    for (int n = 0; n < kTreeSections && !allEnd; ++n) {
        TreeSection& section = trees.sections[n];
        for (; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (sjis::EqualsIgnoreCase(line, "END")) {
                // The break skips the loop's own increment, so the "END" line is stepped over
                // here; otherwise the next section would meet it again and end empty.
                ++i;
                break;
            }
            if (sjis::EqualsIgnoreCase(line, "ALLEND")) {
                allEnd = true;
                break;
            }
            if (line.empty()) continue;
            section.entries.push_back(ReadEntry(line));
            if (static_cast<int>(section.entries.size()) == kTreeEntries) {
                ++i;
                break;
            }
        }
    }
    return trees;
}

bool TreeEntryShown(const TreeEntry& entry, const TreeFlagTest& flagSet) {
    // The range is checked first, so `flagSet` is never called with -1 or a number above 9999.
    return entry.flag >= 0 && entry.flag <= kTreeHighestFlag && flagSet(entry.flag);
}

TreeTarget SplitTreeTarget(std::string_view target) {
    // "A:B:C" gives script "A" and label "B:C"; "A:" gives an empty label, which differs from no
    // label at all.
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos) return {std::string(target), std::nullopt};
    return {std::string(target.substr(0, colon)), std::string(target.substr(colon + 1))};
}

}  // namespace varnok
