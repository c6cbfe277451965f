/*
 * Builds the slot list from the headers in the store, then passes saving, loading, deleting and
 * comment changes back to it. Selection is a position in the order shown, so the store is
 * addressed by the slot number kept in the row, which sorting does not change. Select fills the
 * comment line from the row, and the button methods work on that selection. The caller's
 * remembered row is updated along with it and has to outlive the dialog.
 */
#include "ui/SaveLoadDialog.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

// Header bytes [from, to] up to the first NUL.
std::string HeaderText(const SlotListStore::Header& header, std::size_t from, std::size_t to) {
    const char* start = reinterpret_cast<const char*>(header.data()) + from;
    // The length limit covers a field that fills its range without a NUL: bytes 0 to 18 give at
    // most 19 characters.
    return std::string(start, strnlen(start, to - from + 1));
}

std::string ColumnKey(const SaveLoadDialog::Row& row, int column) {
    return sjis::UpperCase(row.columns[static_cast<std::size_t>(column)]);
}

}  // namespace

SaveLoadDialog::Row SaveLoadDialog::MakeRow(int slot,
                                            const std::optional<SlotListStore::Header>& header) {
    Row row;
    row.slot = slot;
    char caption[8];
    // The leading zero makes text order match slot order when sorting by this column: "02" comes
    // before "10".
    std::snprintf(caption, sizeof caption, "%02d", slot);
    row.columns[0] = caption;
    row.exists = header.has_value();
    if (!header) {
        row.columns[1] = std::string(kEmptySlot);
        row.columns[2] = " ";
        row.columns[3] = " ";
        return row;
    }
    row.columns[1] = HeaderText(*header, 0, 18);
    row.columns[2] = HeaderText(*header, 20, 94);
    row.columns[3] = HeaderText(*header, 96, 127);
    return row;
}

SaveLoadDialog::SaveLoadDialog(Mode mode, SlotListStore& store, int& rememberedRow)
    : mode_(mode), store_(store), rememberedRow_(rememberedRow) {
    Fill();
    // The two modes differ in length, so a remembered row may not exist here: row 98 of the load
    // list becomes row 97 in the save list. Select also writes the corrected row back.
    Select(std::clamp(rememberedRow_, 0, static_cast<int>(rows_.size()) - 1));
}

void SaveLoadDialog::Fill() {
    const int count = mode_ == Mode::Save ? kSlotCount - 1 : kSlotCount;
    rows_.clear();
    for (int slot = 1; slot <= count; ++slot)
        rows_.push_back(MakeRow(slot, store_.ReadHeader(slot)));
}

void SaveLoadDialog::Select(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    selected_ = row;
    rememberedRow_ = row;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    commentEnabled_ = r.exists;
    // Selecting a row again also reloads its comment, dropping text typed but not stored.
    comment_ = r.exists ? r.columns[3] : std::string();
    ++commentRevision_;
}

void SaveLoadDialog::CutComment() {
    comment_ = std::string(sjis::CutToFit(comment_, kCommentBytes));
    ++commentRevision_;
}

void SaveLoadDialog::PressAction() {
    if (selected_ < 0) return;
    Row& row = rows_[static_cast<std::size_t>(selected_)];
    if (mode_ == Mode::Save) {
        // The cut comes before the save, so the header gets no more than kCommentBytes bytes of
        // comment.
        CutComment();
        done_ = true;
        store_.Save(row.slot, comment_);
        return;
    }
    if (!row.exists) return;
    done_ = true;
    store_.Load(row.slot);
}

void SaveLoadDialog::PressDelete() {
    if (selected_ < 0) return;
    Row& row = rows_[static_cast<std::size_t>(selected_)];
    store_.Delete(row.slot);
    row.exists = false;
    row.columns[1] = std::string(kEmptySlot);
    row.columns[2].clear();
    row.columns[3].clear();
    // Selecting the same row again empties the comment line and disables the comment button, since
    // the row no longer exists.
    Select(selected_);
}

void SaveLoadDialog::PressStoreComment() {
    if (selected_ < 0) return;
    Row& row = rows_[static_cast<std::size_t>(selected_)];
    if (!row.exists) return;
    CutComment();
    // The list shows the new comment only if the store accepted it.
    if (store_.WriteComment(row.slot, comment_)) row.columns[3] = comment_;
}

void SaveLoadDialog::ClickColumn(int column) {
    if (column < 0 || column >= static_cast<int>(kColumns.size())) return;
    if (column != sortColumn_) {
        sortColumn_ = column;
        reversed_ = false;
    } else if (!reversed_) {
        reversed_ = true;
    } else {
        sortColumn_ = -1;
        reversed_ = false;
    }
    Sort();
}

void SaveLoadDialog::Sort() {
    // Slots start at 1, so 0 matches no row below and leaves a missing selection alone.
    const int selectedSlot = selected_ >= 0 ? rows_[static_cast<std::size_t>(selected_)].slot : 0;
    if (sortColumn_ < 0) {
        std::sort(rows_.begin(), rows_.end(),
                  [](const Row& a, const Row& b) { return a.slot < b.slot; });
    } else {
        const int column = sortColumn_;
        std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
            const std::string ka = ColumnKey(a, column), kb = ColumnKey(b, column);
            // Swapping the operands keeps equal keys equal in reverse order, as a valid sort
            // comparison needs. Ties stay in ascending slot order both ways.
            if (ka != kb) return reversed_ ? kb < ka : ka < kb;
            return a.slot < b.slot;
        });
    }
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].slot == selectedSlot) {
            selected_ = static_cast<int>(i);
            rememberedRow_ = selected_;
        }
}

}  // namespace varnok
