/*
 * Draws the slot list, the comment line and the buttons from the model on each frame and turns
 * input into calls on it. Sorting, selection and the effect of the buttons are the model's; the
 * view owns just the UTF-8 edit buffer of the comment. A revision number tells it when the model
 * has changed the comment itself, so that the buffer is reloaded then and is otherwise left to the
 * user's typing.
 */
#include "ui/views/SaveLoadDialogView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/ShiftJis.hpp"
#include "ui/SaveLoadDialog.hpp"
#include "ui/views/TextEdits.hpp"

namespace varnok {

SaveLoadDialogView::SaveLoadDialogView(SaveLoadDialog& model) : model_(model) {
    LoadCommentFromModel();
    // The buffer now matches this revision, so the first DrawClient does not load it again.
    seenRevision_ = model_.CommentRevision();
}

void SaveLoadDialogView::LoadCommentFromModel() {
    const std::string text = sjis::ToUtf8(model_.Comment());
    LoadEditBuffer(comment_, text);
}

std::string SaveLoadDialogView::Texts() const {
    std::string texts;
    for (const std::string_view text :
         {SaveLoadDialog::kSaveCaption, SaveLoadDialog::kLoadCaption, SaveLoadDialog::kEmptySlot,
          SaveLoadDialog::kDeleteLabel, SaveLoadDialog::kCommentLabel, SaveLoadDialog::kCloseLabel})
        texts += sjis::ToUtf8(text);
    for (const std::string_view column : SaveLoadDialog::kColumns)
        texts += sjis::ToUtf8(column);
    // Titles and comments may hold rarer kanji.
    for (const auto& row : model_.Rows())
        for (const auto& text : row.columns)
            texts += sjis::ToUtf8(text);
    return texts;
}

void SaveLoadDialogView::DrawList(float scale) {
    const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
    // When BeginTable returns false the table is not to be filled or ended, hence the early
    // return.
    if (!ImGui::BeginTable("##slots", 4, flags, {470 * scale, 300 * scale})) return;
    // The list's widths, widened where this font needs more room for the
    // two-digit slot and the date than the original's did.
    const float padding = 2 * ImGui::GetStyle().CellPadding.x;
    // The zeros leave the last two columns at their set widths. If the date needs 140 points and
    // its column has 120, the column becomes 140.
    const std::array<float, 4> fits = {
        ImGui::CalcTextSize(sjis::ToUtf8(SaveLoadDialog::kColumns[0]).c_str()).x + padding,
        ImGui::CalcTextSize("0000/00/00 00:00:00").x + padding, 0, 0};
    for (std::size_t c = 0; c < SaveLoadDialog::kColumns.size(); ++c)
        ImGui::TableSetupColumn(
            sjis::ToUtf8(SaveLoadDialog::kColumns[c]).c_str(), ImGuiTableColumnFlags_WidthFixed,
            std::max(static_cast<float>(SaveLoadDialog::kColumnWidths[c]) * scale, fits[c]));
    // Keeps the heading row in view while the slots scroll.
    ImGui::TableSetupScrollFreeze(0, 1);
    // The headings are drawn as buttons of our own: a click sorts, a
    // second reverses and a third restores, which ImGui's sorting lacks.
    ImGui::TableNextRow();
    for (int c = 0; c < static_cast<int>(SaveLoadDialog::kColumns.size()); ++c) {
        ImGui::TableSetColumnIndex(c);
        ImGui::TableSetBgColor(ImGuiTableBgTarget_CellBg,
                               ImGui::GetColorU32(ImGuiCol_FrameBgHovered));
        std::string label = sjis::ToUtf8(SaveLoadDialog::kColumns[static_cast<std::size_t>(c)]);
        if (model_.SortColumn() == c) label += model_.SortReversed() ? " v" : " ^";
        // Tells the headings apart by column number, whatever their captions are.
        ImGui::PushID(c);
        if (ImGui::Selectable(label.c_str(), false)) model_.ClickColumn(c);
        ImGui::PopID();
    }
    const auto& rows = model_.Rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        // The id follows the slot and not the row's position, so a row keeps its identity when the
        // list is sorted anew.
        ImGui::PushID(row.slot);
        const bool selected = model_.Selected() == i;
        if (ImGui::Selectable(
                row.columns[0].c_str(), selected,
                ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowDoubleClick)) {
            // Selecting comes before the double-click test, so that PressAction works on the row
            // just clicked.
            model_.Select(i);
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) model_.PressAction();
        }
        ImGui::PopID();
        // Column 0 was drawn by the Selectable above, which also takes clicks on these cells.
        for (int c = 1; c < 4; ++c) {
            ImGui::TableSetColumnIndex(c);
            ImGui::TextUnformatted(sjis::ToUtf8(row.columns[static_cast<std::size_t>(c)]).c_str());
        }
    }
    // Up and down move the selection, as in the list control.
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows)) {
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow)))
            model_.Select(model_.Selected() + 1);
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow)))
            model_.Select(model_.Selected() - 1);
    }
    ImGui::EndTable();
}

void SaveLoadDialogView::DrawClient(float scale) {
    // An edit line in use keeps its own copy of the text and would write it back over the new
    // comment, so it is made inactive once the buffer is reloaded.
    if (model_.CommentRevision() != seenRevision_) {
        seenRevision_ = model_.CommentRevision();
        LoadCommentFromModel();
        ImGui::ClearActiveID();
    }
    // SetCursorPos counts from the window's top, title bar included, so the bar's height is added
    // to each y.
    const float clientTop = ImGui::GetCurrentWindow()->TitleBarHeight();
    const auto at = [scale, clientTop](float x, float y) {
        ImGui::SetCursorPos({x * scale, clientTop + y * scale});
    };
    at(10, 6);
    ImGui::TextUnformatted(sjis::ToUtf8(model_.Caption()).c_str());
    at(10, 26);
    DrawList(scale);

    at(10, 336);
    ImGui::SetNextItemWidth(250 * scale);
    // True only in a frame where the text changed. Text that cannot be converted is stored as an
    // empty comment.
    if (ImGui::InputText("##comment", comment_.data(), comment_.size(),
                         ImGuiInputTextFlags_CallbackCharFilter, RefuseNonShiftJis))
        model_.SetComment(sjis::FromUtf8(comment_.data()).value_or(std::string()));
    at(270, 334);
    ImGui::BeginDisabled(!model_.CommentEnabled());
    if (ImGui::Button(sjis::ToUtf8(SaveLoadDialog::kCommentLabel).c_str(),
                      {210 * scale, 24 * scale}))
        model_.PressStoreComment();
    ImGui::EndDisabled();

    const ImVec2 button{100 * scale, 26 * scale};
    at(10, 374);
    // The label is the model's caption, so the same button serves for saving and for loading.
    if (ImGui::Button(sjis::ToUtf8(model_.Caption()).c_str(), button)) model_.PressAction();
    at(120, 374);
    if (ImGui::Button(sjis::ToUtf8(SaveLoadDialog::kDeleteLabel).c_str(), button))
        model_.PressDelete();
    at(380, 374);
    if (ImGui::Button(sjis::ToUtf8(SaveLoadDialog::kCloseLabel).c_str(), button))
        model_.PressClose();
}

void SaveLoadDialogView::OnReturn() {
    // Return does the same as the action button and a double click on a row.
    model_.PressAction();
}

}  // namespace varnok
