/*
 * Runs the save and load dialog against a store held in memory: the store hands out fixed-layout
 * headers, the dialog turns them into rows, and its actions come back as recorded calls. Rows
 * count from 0 and slots from 1, so in the unsorted list row 3 is slot 4; after a sort, a row's
 * slot field is what ties the two together. The selected row sits in an int owned by the caller,
 * which outlasts the dialog and carries the selection to the next one.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/ShiftJis.hpp"
#include "ui/SaveLoadDialog.hpp"

namespace varnok {
namespace {

std::string Sjis(std::string_view utf8) {
    return *sjis::FromUtf8(utf8);
}

// Lays the header out by byte: the date in 0 to 18, two spaces at 19 and 20, the detail from 21
// and the comment from 96. The rest stays zero. Lengths are not checked here, so a date may have
// at most 19 bytes and a detail at most 75 before it reaches the comment.
SlotListStore::Header MakeHeader(std::string_view date, std::string_view detail,
                                 std::string_view comment) {
    SlotListStore::Header h{};
    std::copy(date.begin(), date.end(), h.begin());
    h[19] = h[20] = ' ';
    std::copy(detail.begin(), detail.end(), h.begin() + 21);
    std::copy(comment.begin(), comment.end(), h.begin() + 96);
    return h;
}

class FakeStore final : public SlotListStore {
  public:
    std::optional<Header> ReadHeader(int slot) override {
        const auto found = headers.find(slot);
        if (found == headers.end()) return std::nullopt;
        return found->second;
    }
    // Records the call but leaves headers alone, as WriteComment does, so a row that changes
    // afterwards was changed by the dialog and not by reading the header again.
    bool Save(int slot, std::string_view comment) override {
        saved.emplace_back(slot, std::string(comment));
        return true;
    }
    bool Load(int slot) override {
        loaded.push_back(slot);
        return true;
    }
    bool WriteComment(int slot, std::string_view comment) override {
        comments.emplace_back(slot, std::string(comment));
        return true;
    }
    // The header really goes, so a later ReadHeader reports the slot as empty. The call is
    // recorded even when there was nothing to erase.
    void Delete(int slot) override {
        headers.erase(slot);
        deleted.push_back(slot);
    }
    std::map<int, Header> headers;
    std::vector<std::pair<int, std::string>> saved, comments;
    std::vector<int> loaded, deleted;
};

// The slots of the first count rows from the top; count must not exceed the number of rows.
std::vector<int> SlotOrder(const SaveLoadDialog& dialog, std::size_t count) {
    std::vector<int> slots;
    for (std::size_t i = 0; i < count; ++i)
        slots.push_back(dialog.Rows()[i].slot);
    return slots;
}

TEST(SaveLoadDialog, ListsNinetyNineSlotsToLoadAndNinetyEightToSave) {
    FakeStore store;
    store.headers[2] = MakeHeader("2024/05/06 07:08:09", Sjis("第一章"), "Quick");
    int row = 0;
    SaveLoadDialog load(SaveLoadDialog::Mode::Load, store, row);
    ASSERT_EQ(load.Rows().size(), 99u);
    EXPECT_EQ(load.Rows()[98].columns[0], "99");
    EXPECT_EQ(load.Title(), Sjis("ロード"));
    const auto& empty = load.Rows()[0].columns;
    EXPECT_EQ(empty[1], Sjis(" 未登録"));
    EXPECT_EQ(empty[2], " ");
    const auto& full = load.Rows()[1].columns;
    EXPECT_EQ(full[0], "02");
    EXPECT_EQ(full[1], "2024/05/06 07:08:09");
    EXPECT_EQ(full[2], " " + Sjis("第一章"));  // bytes 20 to 94: the second space first
    EXPECT_EQ(full[3], "Quick");

    SaveLoadDialog save(SaveLoadDialog::Mode::Save, store, row);
    EXPECT_EQ(save.Rows().size(), 98u);
    EXPECT_EQ(save.Title(), Sjis("セーブ"));
}

TEST(SaveLoadDialog, SelectingShowsTheCommentAndIsRemembered) {
    FakeStore store;
    store.headers[3] = MakeHeader("2024/01/01 00:00:00", "", "hello");
    int row = 2;
    {
        SaveLoadDialog dialog(SaveLoadDialog::Mode::Load, store, row);
        EXPECT_EQ(dialog.Selected(), 2);
        EXPECT_EQ(dialog.Comment(), "hello");
        EXPECT_TRUE(dialog.CommentEnabled());
        dialog.Select(5);
        EXPECT_EQ(dialog.Comment(), "");
        EXPECT_FALSE(dialog.CommentEnabled());
    }
    // The first dialog is gone by now, and its last selection remains in the caller's int.
    EXPECT_EQ(row, 5);
    row = 500;  // clamped to the list
    SaveLoadDialog again(SaveLoadDialog::Mode::Save, store, row);
    // The save list has 98 rows, so 500 comes down to the last index, 97.
    EXPECT_EQ(again.Selected(), 97);
}

TEST(SaveLoadDialog, SavingCutsTheCommentAtACharacterBoundary) {
    FakeStore store;
    int row = 0;
    SaveLoadDialog dialog(SaveLoadDialog::Mode::Save, store, row);
    dialog.Select(3);
    // The one-byte letter in front shifts the two-byte characters to odd offsets, so a plain cut
    // after 30 bytes would leave half a character. Fourteen characters fit, 1 + 14 * 2 = 29, and
    // the fifteenth would end at byte 31.
    const std::string longComment = "a" + Sjis("あいうえおかきくけこさしすせそた");  // 33 bytes
    dialog.SetComment(longComment);
    dialog.Accept();
    ASSERT_EQ(store.saved.size(), 1u);
    EXPECT_EQ(store.saved[0].first, 4);
    EXPECT_EQ(store.saved[0].second, "a" + Sjis("あいうえおかきくけこさしすせ"));  // 29 bytes
    // The dialog shows the shortened comment too, so the line agrees with what was saved.
    EXPECT_EQ(dialog.Comment(), store.saved[0].second);
    EXPECT_TRUE(dialog.Done());
}

TEST(SaveLoadDialog, LoadingAnEmptySlotDoesNothing) {
    FakeStore store;
    store.headers[1] = MakeHeader("2024/01/01 00:00:00", "", "");
    // Row 1 is slot 2, which has no header; the filled slot 1 is row 0.
    int row = 1;
    SaveLoadDialog dialog(SaveLoadDialog::Mode::Load, store, row);
    dialog.Accept();
    EXPECT_TRUE(store.loaded.empty());
    EXPECT_FALSE(dialog.Done());
    dialog.Select(0);
    dialog.Accept();
    EXPECT_EQ(store.loaded, std::vector<int>{1});
    EXPECT_TRUE(dialog.Done());
}

TEST(SaveLoadDialog, DeleteAndStoreComment) {
    FakeStore store;
    store.headers[1] = MakeHeader("2024/01/01 00:00:00", "", "old");
    int row = 0;
    SaveLoadDialog dialog(SaveLoadDialog::Mode::Load, store, row);
    dialog.SetComment("new");
    dialog.PressStoreComment();
    EXPECT_EQ(store.comments, (std::vector<std::pair<int, std::string>>{{1, "new"}}));
    // The fake's header still says "old", so this text is the dialog's own update of its row.
    EXPECT_EQ(dialog.Rows()[0].columns[3], "new");
    dialog.PressDelete();
    EXPECT_EQ(store.deleted, std::vector<int>{1});
    // A deleted slot keeps its row and shows as unused; the list does not get shorter.
    EXPECT_EQ(dialog.Rows()[0].columns[1], Sjis(" 未登録"));
    EXPECT_FALSE(dialog.CommentEnabled());
    dialog.PressStoreComment();  // nothing for an empty slot
    EXPECT_EQ(store.comments.size(), 1u);
    dialog.PressDelete();  // already gone: no error
    EXPECT_EQ(store.deleted.size(), 2u);
}

TEST(SaveLoadDialog, SortingReversesAndRestores) {
    FakeStore store;
    store.headers[1] = MakeHeader("2024/03/01 00:00:00", "", "b");
    store.headers[2] = MakeHeader("2024/01/01 00:00:00", "", "A");
    store.headers[3] = MakeHeader("2024/02/01 00:00:00", "", "c");
    int row = 0;
    SaveLoadDialog dialog(SaveLoadDialog::Mode::Load, store, row);
    // The 96 empty slots take rows 0 to 95, then the dates follow in ascending order: January
    // (slot 2) in row 96, February (slot 3) in 97 and March (slot 1) in 98.
    dialog.ClickColumn(1);
    // " 未登録" begins with a space and sorts first.
    EXPECT_EQ(dialog.Rows()[96].slot, 2);
    EXPECT_EQ(SlotOrder(dialog, 99).back(), 1);
    dialog.ClickColumn(1);
    EXPECT_EQ(SlotOrder(dialog, 3), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(dialog.SortReversed());
    // The third click on the same column ends the sorting and brings back the order by slot.
    dialog.ClickColumn(1);
    EXPECT_EQ(SlotOrder(dialog, 3), (std::vector<int>{1, 2, 3}));
    dialog.ClickColumn(3);  // without regard to case: A, b, c after the blanks
    EXPECT_EQ(dialog.Rows()[96].slot, 2);
    EXPECT_EQ(dialog.Rows()[97].slot, 1);
    EXPECT_EQ(dialog.Rows()[98].slot, 3);
    // Slot 1 was selected as row 0 and now stands in row 97.
    EXPECT_EQ(dialog.Rows()[dialog.Selected()].slot, 1);  // the selection follows its slot
}

TEST(SaveLoadDialog, EscapeClosesWithoutActing) {
    FakeStore store;
    int row = 0;
    SaveLoadDialog dialog(SaveLoadDialog::Mode::Save, store, row);
    dialog.Cancel();
    EXPECT_TRUE(dialog.Done());
    EXPECT_TRUE(store.saved.empty());
}

}  // namespace
}  // namespace varnok
