/*
 * Draws the name dialog around a UTF-8 buffer that is filled from the model once, at construction.
 * Each change in the edit line goes back to the model at once, so PressOk, from the button or from
 * Return, needs no text passed to it.
 */
#include "ui/views/SlotNameDialogView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

#include "core/ShiftJis.hpp"
#include "ui/SlotNameDialog.hpp"
#include "ui/views/TextEdits.hpp"

namespace varnok {

SlotNameDialogView::SlotNameDialogView(SlotNameDialog& model) : model_(model) {
    const std::string text = sjis::ToUtf8(model_.Text());
    LoadEditBuffer(edit_, text);
}

std::string SlotNameDialogView::Texts() const {
    std::string texts;
    for (const std::string_view text : {SlotNameDialog::kCaption, SlotNameDialog::kPrompt,
                                        SlotNameDialog::kOkLabel, SlotNameDialog::kCancelLabel})
        texts += sjis::ToUtf8(text);
    texts += sjis::ToUtf8(model_.Text());
    return texts;
}

void SlotNameDialogView::DrawClient(float scale) {
    const float clientTop = ImGui::GetCurrentWindow()->TitleBarHeight();
    // Window positions in ImGui count from above the title bar, so its height is added unscaled to
    // the scaled layout.
    const auto at = [scale, clientTop](float x, float y) {
        ImGui::SetCursorPos({x * scale, clientTop + y * scale});
    };
    at(12, 8);
    ImGui::TextUnformatted(sjis::ToUtf8(SlotNameDialog::kPrompt).c_str());
    at(12, 32);
    ImGui::SetNextItemWidth(296 * scale);
    // Focus is asked for once and applies to the next widget; asking each frame would keep pulling
    // it away from the buttons.
    if (focusEdit_) {
        ImGui::SetKeyboardFocusHere();
        focusEdit_ = false;
    }
    if (ImGui::InputText("##slotName", edit_.data(), edit_.size(),
                         ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_AutoSelectAll,
                         RefuseNonShiftJis))
        model_.SetTextUtf8(edit_.data());
    // Cancel ends at 236 + 72 = 308, level with the edit line's end at 12 + 296.
    const ImVec2 button{72 * scale, 24 * scale};
    at(160, 64);
    if (ImGui::Button(SlotNameDialog::kOkLabel.data(), button)) model_.PressOk();
    at(236, 64);
    if (ImGui::Button(SlotNameDialog::kCancelLabel.data(), button)) model_.PressCancel();
}

void SlotNameDialogView::OnReturn() {
    model_.PressOk();
}

}  // namespace varnok
