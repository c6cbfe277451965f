/*
 * Takes a pop-up menu from opening at a point, through hit tests and key moves, to a choice or a
 * cancel. ItemAt, Choose and Highlighted work with indices into the full item list, hidden items
 * included, while TakeChosen returns the item's id: index 2 gives id 3.
 */
#include <gtest/gtest.h>

#include "ui/PopupMenu.hpp"

namespace varnok {
namespace {

// SetVisible takes the id, so this hides "b" at index 1 and leaves indices 0 and 2 on two rows.
PopupMenu ThreeItems() {
    PopupMenu menu("test", {{1, "a"}, {2, "b"}, {3, "c"}});
    menu.SetVisible(2, false);
    return menu;
}

TEST(PopupMenu, RowsCountVisibleItemsAndStayOnTheScreen) {
    PopupMenu menu = ThreeItems();
    menu.Open({790, 590});
    EXPECT_EQ(menu.TopLeft().x, 800 - PopupMenu::kWidth);
    EXPECT_EQ(menu.TopLeft().y, 600 - 2 * PopupMenu::kRowHeight);
    const Point top = menu.TopLeft();
    EXPECT_EQ(menu.ItemAt({top.x + 5, top.y + 5}), 0);
    EXPECT_EQ(menu.ItemAt({top.x + 5, top.y + PopupMenu::kRowHeight + 5}), 2) << "b is hidden";
    EXPECT_EQ(menu.ItemAt({top.x - 1, top.y + 5}), std::nullopt);
}

TEST(PopupMenu, ADisabledItemIsRefusedAndKeepsTheMenuOpen) {
    PopupMenu menu = ThreeItems();
    menu.SetEnabled(3, false);
    menu.Open({0, 0});
    EXPECT_FALSE(menu.Choose(2));
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_TRUE(menu.Choose(0));
    EXPECT_TRUE(menu.Done());
    EXPECT_EQ(menu.TakeChosen(), 1);
    // Taking the choice clears it, so it is acted on once.
    EXPECT_EQ(menu.TakeChosen(), std::nullopt);
}

TEST(PopupMenu, TheHighlightSkipsUnusableItemsAndReturnChoosesIt) {
    PopupMenu menu = ThreeItems();
    menu.Open({0, 0});
    menu.MoveHighlight(1);
    EXPECT_EQ(menu.Highlighted(), 0);
    menu.MoveHighlight(1);
    EXPECT_EQ(menu.Highlighted(), 2);
    menu.MoveHighlight(1);
    EXPECT_EQ(menu.Highlighted(), 0) << "wraps round";
    // Back from index 0 wraps to index 2, whose id is 3.
    menu.MoveHighlight(-1);
    menu.Accept();
    EXPECT_EQ(menu.TakeChosen(), 3);
}

TEST(PopupMenu, CancelClosesWithoutAChoice) {
    PopupMenu menu = ThreeItems();
    menu.Open({0, 0});
    menu.Cancel();
    EXPECT_TRUE(menu.Done());
    EXPECT_EQ(menu.TakeChosen(), std::nullopt);
}

}  // namespace
}  // namespace varnok
