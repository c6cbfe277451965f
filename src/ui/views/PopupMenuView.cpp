/*
 * Draws the menu's visible items from the top down and reports hovering and clicks to the model by
 * item index, so the highlight lives in the model alone.
 */
#include "ui/views/PopupMenuView.hpp"

#include <imgui.h>

#include "core/ShiftJis.hpp"
#include "ui/PopupMenu.hpp"

namespace varnok {

std::string PopupMenuView::Texts() const {
    std::string texts;
    for (const PopupMenu::Item& item : model_.Items())
        texts += sjis::ToUtf8(item.caption);
    return texts;
}

void PopupMenuView::DrawClient(float scale) {
    const auto& items = model_.Items();
    const float rowHeight = PopupMenu::kRowHeight * scale;
    const float width = PopupMenu::kWidth * scale;
    // The row counts only visible items while i stays the model's index: with item 1 of three
    // hidden, item 2 is drawn in row 1 but chosen as 2.
    int row = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const PopupMenu::Item& item = items[static_cast<std::size_t>(i)];
        if (!item.visible) continue;
        ImGui::SetCursorPos({0, row * rowHeight});
        // The captions stand a little in from the left edge.
        const std::string label = "  " + sjis::ToUtf8(item.caption) + "##" + std::to_string(i);
        const ImGuiSelectableFlags flags = item.enabled ? 0 : ImGuiSelectableFlags_Disabled;
        ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, {0.0f, 0.5f});
        if (ImGui::Selectable(label.c_str(), model_.Highlighted() == i, flags, {width, rowHeight}))
            model_.Choose(i);
        ImGui::PopStyleVar();
        // Asks about the item added last, so it must directly follow the Selectable.
        if (ImGui::IsItemHovered()) model_.Highlight(i);
        ++row;
    }
}

void PopupMenuView::OnReturn() {
    model_.Accept();
}

}  // namespace varnok
