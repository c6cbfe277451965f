/*
 * Shows a filter line over a list of scripts and passes typing, selection and the buttons to the
 * model. The rows are read from the model each frame, so a new filter shows without the view
 * keeping a list of its own.
 */
#include "ui/views/ScriptSelectorView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

#include "core/ShiftJis.hpp"
#include "devtools/ScriptSelector.hpp"
#include "ui/views/TextEdits.hpp"

namespace varnok {

ScriptSelectorView::ScriptSelectorView(ScriptSelector& model) : model_(model) {
    const std::string text = sjis::ToUtf8(model_.FilterText());
    LoadEditBuffer(filter_, text);
}

std::string ScriptSelectorView::Texts() const {
    std::string texts = "ScriptSelectorFileMaskExecutreClose";
    for (const std::string& name : model_.All())
        texts += sjis::ToUtf8(name);
    return texts;
}

void ScriptSelectorView::DrawClient(float scale) {
    const float clientTop = ImGui::GetCurrentWindow()->TitleBarHeight();
    const auto at = [scale, clientTop](float x, float y) {
        ImGui::SetCursorPos({x * scale, clientTop + y * scale});
    };
    at(8, 10);
    ImGui::TextUnformatted(std::string(ScriptSelector::kFilterLabel).c_str());
    at(64, 8);
    ImGui::SetNextItemWidth(130 * scale);
    // Text that cannot be converted to Shift-JIS sets an empty filter and does not keep the
    // previous one.
    if (ImGui::InputText("##filter", filter_.data(), filter_.size()))
        model_.SetFilterText(sjis::FromUtf8(filter_.data()).value_or(""));
    at(8, 36);
    if (ImGui::BeginListBox("##scripts", {185 * scale, 313 * scale})) {
        const auto& shown = model_.Shown();
        for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
            const bool selected = model_.SelectedRow() == i;
            // The row number keeps scripts with equal names apart for ImGui.
            const std::string label = sjis::ToUtf8(shown[i]) + "##" + std::to_string(i);
            if (ImGui::Selectable(label.c_str(), selected, ImGuiSelectableFlags_AllowDoubleClick)) {
                // Both clicks of a double click arrive here, so the row is already selected when
                // DoubleClick is called.
                model_.SelectRow(i);
                if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) model_.DoubleClick(i);
            }
        }
        ImGui::EndListBox();
    }
    at(8, 360);
    if (ImGui::Button(std::string(ScriptSelector::kExecuteLabel).c_str(), {90 * scale, 24 * scale}))
        model_.Execute();
    at(110, 360);
    if (ImGui::Button(std::string(ScriptSelector::kCloseLabel).c_str(), {90 * scale, 24 * scale}))
        model_.PressClose();
}

// Does the same as the execute button, with whatever the model has selected.
void ScriptSelectorView::OnReturn() {
    model_.Execute();
}

}  // namespace varnok
