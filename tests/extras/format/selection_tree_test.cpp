/*
 * Takes selection trees from script text to screen positions. ParseSelectionTrees makes flat lists
 * in which nesting exists only as each entry's depth; TreeMenuRows and TreeChildren filter such a
 * list through a flag test and return entry indexes. TreeChildTop then gives the offset that the
 * pointer test and the right row places need. In the fixture, entries 1 to 7 carry their own index
 * as flag, so expected indexes can be read as flags too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "extras/format/DataScriptText.hpp"
#include "extras/format/SelectionTreeMenu.hpp"
#include "extras/format/SelectionTreeScript.hpp"

namespace varnok {
namespace {

using test::DataScriptBytes;

// Tree 0: 0 title, 1 Spring (branch), 2 Rain, 3 Shower, 4 Puddle (depth 2),
// 5 Summer (leaf), 6 Autumn (branch, children less deep follow at once),
// 7 Winter (branch). Tree 1: title only. Tree 2 is past ALLEND.
const char* const kTrees =
    "Chapters,0,\n"
    "Spring,1,\n"
    " Rain,2,s_rain\n"
    " Shower,3,s_rain:shower\n"
    "  Puddle,4,s_puddle\n"
    "\n"
    "Summer,5,s_summer\n"
    "Autumn,6\n"
    "Winter,7,\n"
    " Snow,10000,s_snow\n"
    " Ice,x,s_ice\n"
    "end\n"
    "Second,0\n"
    "END\n"
    "ALLEND\n"
    "Third,0\n";

SelectionTreeScript Trees() {
    return ParseSelectionTrees(DataScriptBytes(kTrees));
}

// The set is captured by value, so the test stays usable after the argument is gone.
TreeFlagTest Flags(std::set<int> bits) {
    return [bits](int n) { return bits.count(n) > 0; };
}

TEST(SelectionTreeScript, ReadsEntriesWithDepthFlagAndTarget) {
    const SelectionTreeScript t = Trees();
    const TreeSection& tree = *t.Tree(0);
    // The blank line after Puddle takes no index, which keeps Summer at 5.
    ASSERT_EQ(tree.entries.size(), 10u);
    EXPECT_EQ(tree.entries[0].label, "Chapters");
    EXPECT_EQ(tree.entries[3].label, "Shower");
    EXPECT_EQ(tree.entries[3].flag, 3);
    EXPECT_EQ(tree.entries[3].depth, 1);
    EXPECT_EQ(tree.entries[3].target, "s_rain:shower");
    EXPECT_EQ(tree.entries[4].depth, 2);
    EXPECT_TRUE(tree.entries[1].target.empty());
    EXPECT_TRUE(tree.entries[6].target.empty());
    EXPECT_EQ(tree.entries[9].flag, -1);  // "x" names no bit
    EXPECT_EQ(t.Tree(1)->entries.size(), 1u);
    for (int n = 2; n < kTreeSections; ++n)
        EXPECT_TRUE(t.Tree(n)->entries.empty()) << n;
    // Outside the range there is no section at all, while an unused one inside it is present but
    // empty.
    EXPECT_FALSE(t.Tree(7));
    EXPECT_FALSE(t.Tree(-1));
}

TEST(SelectionTreeScript, CountsAtMostNineLeadingBlanks) {
    const auto t = ParseSelectionTrees(DataScriptBytes("title,0\n            deep,1,s\n"));
    const TreeEntry& deep = t.Tree(0)->entries[1];
    // Twelve blanks lead the line: nine become the depth and three stay in the label.
    EXPECT_EQ(deep.depth, 9);
    EXPECT_EQ(deep.label, "   deep");
}

TEST(SelectionTreeScript, AFullTreeContinuesInTheNextOne) {
    std::string text;
    for (int i = 0; i < 503; ++i)
        text += "e" + std::to_string(i) + ",1,s\n";
    const auto t = ParseSelectionTrees(DataScriptBytes(text));
    // No end line is needed to move on: e0 to e499 fill tree 0, and e500 takes index 0 of tree 1,
    // the title's place.
    EXPECT_EQ(t.Tree(0)->entries.size(), 500u);
    ASSERT_EQ(t.Tree(1)->entries.size(), 3u);
    EXPECT_EQ(t.Tree(1)->entries[0].label, "e500");
}

TEST(SelectionTreeScript, FlagsOutsideTheTBankNeverShow) {
    const auto all = [](int) { return true; };
    // The flag test answers yes to everything, so a false can only come from the range check, 0 to
    // 9999.
    for (const auto& [flag, shown] :
         std::vector<std::pair<int, bool>>{{0, true}, {9999, true}, {10000, false}, {-1, false}}) {
        TreeEntry e;
        e.flag = flag;
        EXPECT_EQ(TreeEntryShown(e, all), shown) << flag;
    }
}

TEST(SelectionTreeMenu, LeftRowsAreTheTitleAndTheShownTopLevelEntries) {
    const SelectionTreeScript trees = Trees();
    const TreeSection& tree = *trees.Tree(0);
    EXPECT_EQ(TreeMenuRows(tree, Flags({})), std::vector<int>{0});  // only the title
    // Rain's flag 2 is set too, but its depth of 1 keeps it out of the left column.
    EXPECT_EQ(TreeMenuRows(tree, Flags({1, 2, 5, 7})), (std::vector<int>{0, 1, 5, 7}));
    TreeSection many;
    many.entries.resize(30);
    for (auto& e : many.entries)
        e.flag = 1;
    EXPECT_EQ(TreeMenuRows(many, Flags({1})).size(), 15u);
    // Row 0 is returned even for an empty section, so an index from here does not prove that the
    // entry exists.
    EXPECT_EQ(TreeMenuRows(TreeSection{}, Flags({})), std::vector<int>{0});
}

TEST(SelectionTreeMenu, ChildrenAreTheShownEntriesOneLevelDeeper) {
    const SelectionTreeScript trees = Trees();
    const TreeSection& tree = *trees.Tree(0);
    struct Case {
        int entry;
        std::set<int> flags;
        std::vector<int> children;
    };
    // The scan starts after the given entry and ends at the first one less deep than a child. That
    // is why the title finds nothing: Spring, at depth 0, ends it before Rain, although Rain's
    // flag is set. Index 42 lies past the list and gives no children.
    for (const Case& c :
         {Case{1, {2, 3, 4}, {2, 3}},           // Puddle is deeper: passed over
          Case{1, {3}, {3}}, Case{6, {7}, {}},  // Winter is less deep than Autumn + 1
          Case{7, {}, {}},                      // Snow's flag is out of range
          Case{2, {3}, {}},                     // a leaf has no children
          Case{0, {1, 2}, {}},                  // the title's children: none at depth 1
          Case{42, {}, {}}}) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(TreeChildren(tree, c.entry, Flags(c.flags)), c.children);
    }
    // Here a and b follow the title directly and count as its children; c is back at depth 0 and
    // ends the run.
    const auto titled = ParseSelectionTrees(DataScriptBytes("T,0\n a,1,x\n b,1,y\nc,1\n"));
    EXPECT_EQ(TreeChildren(*titled.Tree(0), 0, Flags({1})), (std::vector<int>{1, 2}));
    std::string wide = "T,0\nB,1\n";
    for (int i = 0; i < 20; ++i)
        wide += " c,1,s\n";
    EXPECT_EQ(
        TreeChildren(*ParseSelectionTrees(DataScriptBytes(wide)).Tree(0), 1, Flags({1})).size(),
        15u);
}

TEST(SelectionTreeMenu, ChildColumnStaysOnScreen) {
    struct Case {
        int children, row, top;
    };
    // Rows are 41 pixels high and twelve fit, so the top is the smaller of row * 41 and (12 -
    // children) * 41. Ten children opened from row 5 would start at 205 but move up to 82;
    // thirteen start one row too high, at -41.
    for (const Case& c : {Case{10, 5, 82}, Case{3, 2, 82}, Case{12, 0, 0}, Case{13, 0, -41},
                          Case{1, 11, 451}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.children << " " << c.row);
        EXPECT_EQ(TreeChildTop(c.children, c.row), c.top);
    }
}

TEST(SelectionTreeMenu, PointerAreas) {
    using K = TreePointKind;
    struct Case {
        int x, y, rows, childTop;
        K kind;
        int row;
    };
    // Rows start at y 72, so 112 is the last line of row 0 and 113 the first of row 1. The left
    // column spans x 227 to 490, the right one 491 to 702. On the right childTop is added: 72 + 82
    // = 154 is the first line of child 0.
    for (const Case& c :
         {Case{226, 100, 3, 0, K::Outside, 0}, Case{300, 71, 3, 0, K::Outside, 0},
          Case{227, 72, 3, 0, K::LeftRow, 0}, Case{490, 112, 3, 0, K::LeftRow, 0},
          Case{300, 113, 3, 0, K::LeftRow, 1}, Case{300, 194, 3, 0, K::LeftRow, 2},
          Case{300, 195, 3, 0, K::Nowhere, 0}, Case{703, 100, 3, 0, K::Nowhere, 0},
          Case{491, 153, 3, 82, K::RightAbove, 0}, Case{491, 154, 3, 82, K::RightRow, 0},
          Case{702, 194, 3, 82, K::RightRow, 0}, Case{600, 195, 3, 82, K::RightRow, 1},
          Case{600, 236, 3, 82, K::RightRow, 2}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const TreePoint p = TreePointAt(c.x, c.y, c.rows, c.childTop);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.row, c.row);
    }
}

TEST(SelectionTreeMenu, RowPlacesAndTargets) {
    const TreeRowPlace title = TreeLeftRowPlace(0);
    EXPECT_EQ(title.pictureX, 178);
    EXPECT_EQ(title.pictureY, 72);
    EXPECT_EQ(title.labelX, 316);
    EXPECT_EQ(title.labelY, 77);
    EXPECT_TRUE(title.titlePicture);
    // The first 82 is the column's top, the second is two rows of 41, and 72 is where row 0
    // starts.
    const TreeRowPlace child = TreeRightRowPlace(2, 82);
    EXPECT_EQ(child.pictureX, 442);
    EXPECT_EQ(child.pictureY, 82 + 82 + 72);
    EXPECT_EQ(child.labelX, 580);
    EXPECT_EQ(child.labelY, 82 + 82 + 77);
    EXPECT_FALSE(child.titlePicture);

    const TreeTarget plain = SplitTreeTarget("s_rain");
    EXPECT_EQ(plain.script, "s_rain");
    EXPECT_FALSE(plain.label);
    // Only the first colon splits; a later one belongs to the label.
    const TreeTarget labelled = SplitTreeTarget("s_rain:shower:x");
    EXPECT_EQ(labelled.script, "s_rain");
    EXPECT_EQ(labelled.label, "shower:x");
}

}  // namespace
}  // namespace varnok
