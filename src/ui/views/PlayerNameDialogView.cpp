#include "ui/views/PlayerNameDialogView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

#include "core/ShiftJis.hpp"
#include "ui/PlayerNameDialog.hpp"
#include "ui/views/TextEdits.hpp"

namespace varnok {

PlayerNameDialogView::PlayerNameDialogView(PlayerNameDialog& model) : model_(model) {
    LoadEditFromModel();
    seenRevision_ = model_.EditRevision();
}

void PlayerNameDialogView::LoadEditFromModel() {
    const std::string text = sjis::ToUtf8(model_.FamilyName());
    LoadEditBuffer(edit_, text);
}

std::string PlayerNameDialogView::Texts() const {
    std::string texts;
    for (const std::string_view text :
         {PlayerNameDialog::kCaption, PlayerNameDialog::kPrompt, PlayerNameDialog::kLimitNote,
          PlayerNameDialog::kOkLabel, PlayerNameDialog::kDefaultLabel})
        texts += sjis::ToUtf8(text);
    // The names as they stand, which may hold rarer kanji.
    texts += sjis::ToUtf8(model_.FamilyName());
    return texts;
}

void PlayerNameDialogView::DrawClient(float scale) {
    if (model_.EditRevision() != seenRevision_) {
        // The dialog rewrote the line (default button, refused name): the
        // line being edited must start again from the new text.
        seenRevision_ = model_.EditRevision();
        LoadEditFromModel();
        ImGui::ClearActiveID();
        focusEdit_ = true;
    }
    // Places are in screen pixels from the top left of the client area,
    // which starts below the title bar.
    const float clientTop = ImGui::GetCurrentWindow()->TitleBarHeight();
    const auto at = [scale, clientTop](float x, float y) {
        ImGui::SetCursorPos({x * scale, clientTop + y * scale});
    };
    at(12, 8);
    ImGui::TextUnformatted(sjis::ToUtf8(PlayerNameDialog::kPrompt).c_str());
    at(12, 26);
    ImGui::TextUnformatted(sjis::ToUtf8(PlayerNameDialog::kLimitNote).c_str());

    at(12, 56);
    ImGui::SetNextItemWidth(110 * scale);
    if (focusEdit_) {
        ImGui::SetKeyboardFocusHere();
        focusEdit_ = false;
    }
    if (ImGui::InputText("##family", edit_.data(), edit_.size(),
                         ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_AutoSelectAll,
                         RefuseNonShiftJis))
        model_.SetFamilyNameUtf8(edit_.data());

    const ImVec2 button{72 * scale, 24 * scale};
    at(130, 54);
    if (ImGui::Button(sjis::ToUtf8(PlayerNameDialog::kOkLabel).c_str(), {56 * scale, button.y}))
        model_.PressOk();
    at(192, 54);
    if (ImGui::Button(sjis::ToUtf8(PlayerNameDialog::kDefaultLabel).c_str(), button))
        model_.PressDefault();
}

void PlayerNameDialogView::OnReturn() {
    model_.PressOk();
}

}  // namespace varnok
