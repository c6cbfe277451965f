#pragma once

#include <vector>

#include "extras/format/SelectionTreeScript.hpp"

namespace varnok {

// What an open selection tree shows, as a function of the parsed tree and
// the T flags: the left column holds the title and the shown top-level
// entries, the right column the shown children of the branch pointed at.

constexpr int kTreeRows = 15;      // title and 14 top-level entries
constexpr int kTreeChildren = 15;  // entries of the right column
constexpr int kTreeRowPitch = 41;
constexpr int kTreeTop = 72;

// The entries of the left column's rows: entry 0 (the title) on row 0, then
// each shown entry of depth 0, at most 14 of them.
std::vector<int> TreeMenuRows(const TreeSection& tree, const TreeFlagTest& flagSet);

// The shown children of the branch `entry`: the entries after it one level
// deeper, up to the first entry less deep than that, at most 15. A leaf (an
// entry with a target) has none.
std::vector<int> TreeChildren(const TreeSection& tree, int entry, const TreeFlagTest& flagSet);

// The right column's vertical offset for `children` entries beside left row
// `row`: level with the row, unless the column would run off the bottom.
int TreeChildTop(int children, int row);

enum class TreePointKind {
    Outside,     // left of or above the menu: the plain menu is shown again
    LeftRow,     // a row of the left column
    Nowhere,     // between or beside the columns: nothing is selected, nothing redrawn
    RightAbove,  // in the right column above its first row: the column is erased
    RightRow,    // a row of the right column (possibly past its last child)
};

struct TreePoint {
    TreePointKind kind = TreePointKind::Outside;
    int row = 0;
};

// What the pointer at (x, y) is over, with `rowCount` left rows in use and
// the right column at `childTop`.
TreePoint TreePointAt(int x, int y, int rowCount, int childTop);

struct TreeRowPlace {
    int pictureX = 0, pictureY = 0;  // top-left of "tree1a"/"tree2a" (or the "b" pictures)
    int labelX = 0, labelY = 0;      // centre of the label
    bool titlePicture = false;       // row 0 uses "tree1a"/"tree1b", the others "tree2a"/"tree2b"
};

TreeRowPlace TreeLeftRowPlace(int row);
TreeRowPlace TreeRightRowPlace(int row, int childTop);

}  // namespace varnok
