/*
 * Works out the rows of an open tree menu and converts between rows and pixels, keeping no state
 * of its own. TreeMenuRows and TreeChildren turn rows into entry indices, and TreeChildTop gives
 * the offset that both TreePointAt and TreeRightRowPlace need, so hit test and drawing must be
 * given the same value.
 */
#include "extras/format/SelectionTreeMenu.hpp"

namespace varnok {

std::vector<int> TreeMenuRows(const TreeSection& tree, const TreeFlagTest& flagSet) {
    std::vector<int> rows{0};
    for (int e = 1; e < static_cast<int>(tree.entries.size()) && rows.size() < kTreeRows; ++e) {
        const TreeEntry& entry = tree.entries[e];
        if (entry.depth == 0 && TreeEntryShown(entry, flagSet)) rows.push_back(e);
    }
    return rows;
}

std::vector<int> TreeChildren(const TreeSection& tree, int entry, const TreeFlagTest& flagSet) {
    std::vector<int> children;
    const TreeEntry* branch = tree.Entry(entry);
    if (!branch || !branch->target.empty()) return children;
    const int depth = branch->depth + 1;
    // With depths 0, 1, 2, 1, 0 and `entry` 0, entries 1 and 3 are children, entry 2 is passed
    // over and entry 4 ends the search.
    for (int e = entry + 1; e < static_cast<int>(tree.entries.size()); ++e) {
        const TreeEntry& child = tree.entries[e];
        if (child.depth < depth) break;
        if (child.depth == depth && TreeEntryShown(child, flagSet)) {
            children.push_back(e);
            if (children.size() == kTreeChildren) break;
        }
    }
    return children;
}

int TreeChildTop(int children, int row) {
    constexpr int kLowestTop = 492;
    // The column may end at most 12 pitches (492) down: 5 children beside row 9 start at 492 - 205
    // = 287 instead of 369.
    if (children + row > 12) return kLowestTop - kTreeRowPitch * children;
    return kTreeRowPitch * row;
}

TreePoint TreePointAt(int x, int y, int rowCount, int childTop) {
    if (x < 227 || y < kTreeTop) return {TreePointKind::Outside};
    if (x <= 490 && y < kTreeRowPitch * rowCount + kTreeTop) {
        // Row 0 covers y 72 to 112. It needs its own case because division rounds toward zero, so
        // y 100 would otherwise give row 1.
        const int row = y <= 112 ? 0 : (y - 113) / kTreeRowPitch + 1;
        return {TreePointKind::LeftRow, row};
    }
    if (x <= 490 || x > 702) return {TreePointKind::Nowhere};
    if (y < childTop + kTreeTop) return {TreePointKind::RightAbove};
    const int row = y - kTreeTop < childTop + 41 ? 0 : (y - childTop - 113) / kTreeRowPitch + 1;
    return {TreePointKind::RightRow, row};
}

namespace {

TreeRowPlace RowPlace(int left, int labelX, int top, int row) {
    const int y = top + kTreeRowPitch * row;
    return {left, y + kTreeTop, labelX, y + kTreeTop + 5, row == 0};
}

}  // namespace

TreeRowPlace TreeLeftRowPlace(int row) {
    return RowPlace(178, 316, 0, row);
}

TreeRowPlace TreeRightRowPlace(int row, int childTop) {
    return RowPlace(442, 580, childTop, row);
}

}  // namespace varnok
