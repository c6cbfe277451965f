/*
 * Shows the folder question and sends each edit of the folder line to the model at once, so that
 * OK, Cancel and Return need only call the model.
 */
#include "ui/views/ScriptFolderQuestionView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

#include "devtools/ScriptFolderQuestion.hpp"
#include "ui/views/TextEdits.hpp"

namespace varnok {

// The edit line works in a fixed buffer of 1024 bytes, which is filled once here. Later changes go
// from the buffer to the model only.
ScriptFolderQuestionView::ScriptFolderQuestionView(ScriptFolderQuestion& model) : model_(model) {
    const std::string& text = model_.Folder();
    LoadEditBuffer(folder_, text);
}

std::string ScriptFolderQuestionView::Texts() const {
    return std::string(ScriptFolderQuestion::kCaption) +
           std::string(ScriptFolderQuestion::kPrompt) + model_.Folder() + "OKCancel";
}

void ScriptFolderQuestionView::DrawClient(float scale) {
    const float clientTop = ImGui::GetCurrentWindow()->TitleBarHeight();
    // Takes design units and scales both coordinates, then adds the title bar's height.
    const auto at = [scale, clientTop](float x, float y) {
        ImGui::SetCursorPos({x * scale, clientTop + y * scale});
    };
    at(10, 8);
    ImGui::TextUnformatted(std::string(ScriptFolderQuestion::kPrompt).c_str());
    at(10, 28);
    ImGui::SetNextItemWidth(400 * scale);
    // Folder names are the file system's own bytes.
    if (ImGui::InputText("##folder", folder_.data(), folder_.size()))
        model_.SetFolder(folder_.data());
    if (!model_.Problem().empty()) {
        at(10, 52);
        ImGui::TextUnformatted(model_.Problem().c_str());
    }
    at(240, 60);
    if (ImGui::Button("OK", {80 * scale, 24 * scale})) model_.Accept();
    at(330, 60);
    if (ImGui::Button("Cancel", {80 * scale, 24 * scale})) model_.Cancel();
}

// Return acts like OK. The model already holds the typed folder, so nothing has to be copied
// first.
void ScriptFolderQuestionView::OnReturn() {
    model_.Accept();
}

}  // namespace varnok
