#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The selection trees of the data script "seltree": up to seven trees in
// file order, each ended by "END", the whole file by "ALLEND". Every other
// non-empty line is an entry "label,flag,target" indented by its depth; the
// first entry of a tree is its title.

constexpr int kTreeSections = 7;
constexpr int kTreeEntries = 500;
constexpr int kTreeMaxDepth = 9;
constexpr int kTreeHighestFlag = 9999;  // T0000 .. T9999

struct TreeEntry {
    std::string label;
    std::int32_t flag = -1;  // the T bit that shows the entry; -1 when none reads
    std::string target;      // empty for a branch; "script" or "script:label"
    int depth = 0;           // leading blanks, at most nine counted
};

struct TreeSection {
    std::vector<TreeEntry> entries;  // [0] is the title

    const TreeEntry* Entry(int index) const {
        return index >= 0 && index < static_cast<int>(entries.size()) ? &entries[index] : nullptr;
    }
};

struct SelectionTreeScript {
    std::array<TreeSection, kTreeSections>
        sections;  // tree 0 .. 6; those not in the file are empty

    const TreeSection* Tree(int n) const {
        return n >= 0 && n < kTreeSections ? &sections[n] : nullptr;
    }
};

SelectionTreeScript ParseSelectionTrees(std::span<const std::uint8_t> script);

// Tests a bit of the T bank.
using TreeFlagTest = std::function<bool(int)>;

// Whether the entry is shown: its flag is a T bit (0 .. 9999) that is set.
bool TreeEntryShown(const TreeEntry& entry, const TreeFlagTest& flagSet);

// A jump target split at its first ":".
struct TreeTarget {
    std::string script;
    std::optional<std::string> label;
};
TreeTarget SplitTreeTarget(std::string_view target);

}  // namespace varnok
