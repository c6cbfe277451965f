#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogModel.hpp"

namespace varnok {

// What the save and load list needs of the save slots.
class SlotListStore {
  public:
    static constexpr std::size_t kHeaderSize = 128;
    using Header = std::array<std::uint8_t, kHeaderSize>;
    virtual ~SlotListStore() = default;
    // The first 128 bytes of the slot's file; nullopt for an empty slot.
    virtual std::optional<Header> ReadHeader(int slot) = 0;
    // A quiet save with the comment in its header; false when it failed.
    virtual bool Save(int slot, std::string_view comment) = 0;
    // A quiet load; false when nothing was loaded.
    virtual bool Load(int slot) = 0;
    // Puts the comment into the slot's header; false when the slot is gone.
    virtual bool WriteComment(int slot, std::string_view comment) = 0;
    virtual void Delete(int slot) = 0;
};

// The save and load list: 99 slots to load from (98 to save to, slot 99 is
// the quick save's), each with its date, detail and comment, a comment line
// for the selected slot, delete, and sorting by a column.
class SaveLoadDialog final : public DialogModel {
  public:
    enum class Mode { Load, Save };
    static constexpr int kSlotCount = 99;
    static constexpr std::size_t kCommentBytes = 30;  // 15 full-width characters

    // "セーブ", "ロード"
    static constexpr std::string_view kSaveCaption = "\x83\x5a\x81\x5b\x83\x75";
    static constexpr std::string_view kLoadCaption = "\x83\x8d\x81\x5b\x83\x68";
    // " 未登録": the date column of an empty slot.
    static constexpr std::string_view kEmptySlot = " \x96\xa2\x93\x6f\x98\x5e";
    // The column headings: "スロット", "更新日時", "詳細", "ユーザーコメント".
    static constexpr std::array<std::string_view, 4> kColumns = {
        "\x83\x58\x83\x8d\x83\x62\x83\x67", "\x8d\x58\x90\x56\x93\xfa\x8e\x9e", "\x8f\xda\x8d\xd7",
        "\x83\x86\x81\x5b\x83\x55\x81\x5b\x83\x52\x83\x81\x83\x93\x83\x67"};
    static constexpr std::array<int, 4> kColumnWidths = {40, 120, 150, 120};
    static constexpr std::string_view kDeleteLabel = "\x8d\xed\x8f\x9c";  // "削除"
    // "コメント登録(最大全角15文字)"
    static constexpr std::string_view kCommentLabel =
        "\x83\x52\x83\x81\x83\x93\x83\x67\x93\x6f\x98\x5e(\x8d\xc5\x91\xe5\x91\x53\x8a\x70"
        "15\x95\xb6\x8e\x9a)";
    static constexpr std::string_view kCloseLabel = "\x95\xc2\x82\xb6\x82\xe9";  // "閉じる"

    struct Row {
        int slot = 0;
        bool exists = false;
        // Shift-JIS texts of the four columns.
        std::array<std::string, 4> columns;
    };

    // `rememberedRow` keeps the selected row between openings.
    SaveLoadDialog(Mode mode, SlotListStore& store, int& rememberedRow);

    std::string_view Title() const override { return Caption(); }
    int ClientWidth() const override { return 490; }
    int ClientHeight() const override { return 410; }
    bool Done() const override { return done_; }
    // Return, a double click and the action button.
    void Accept() override { PressAction(); }
    // Escape and the close button.
    void Cancel() override { done_ = true; }

    Mode GetMode() const { return mode_; }
    std::string_view Caption() const { return mode_ == Mode::Save ? kSaveCaption : kLoadCaption; }
    const std::vector<Row>& Rows() const { return rows_; }
    // The selected row (in the order shown), or -1.
    int Selected() const { return selected_; }
    void Select(int row);
    // The comment line (Shift-JIS) and whether the comment button acts.
    const std::string& Comment() const { return comment_; }
    void SetComment(std::string_view sjisText) { comment_ = sjisText; }
    bool CommentEnabled() const { return commentEnabled_; }
    // Grows whenever the dialog rewrites the comment line itself.
    std::uint32_t CommentRevision() const { return commentRevision_; }

    // The buttons.
    void PressAction();
    void PressDelete();
    void PressStoreComment();
    void PressClose() { done_ = true; }

    // A click on a column heading: sorts by it, a second click reverses the
    // order, a third brings back the order by slot.
    void ClickColumn(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortReversed() const { return reversed_; }

    // The slot's row as the list shows it.
    static Row MakeRow(int slot, const std::optional<SlotListStore::Header>& header);

  private:
    void Fill();
    void CutComment();
    void Sort();

    Mode mode_;
    SlotListStore& store_;
    int& rememberedRow_;
    std::vector<Row> rows_;
    int selected_ = -1;
    std::string comment_;
    bool commentEnabled_ = false;
    std::uint32_t commentRevision_ = 0;
    int sortColumn_ = -1;
    bool reversed_ = false;
    bool done_ = false;
};

}  // namespace varnok
