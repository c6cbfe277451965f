/*
 * Tracks a popup menu's items, highlight and choice, and maps screen points to rows. Items are
 * handled by their index in the full list, hidden ones included, while TakeChosen hands out an
 * item id. Open must come before Choose, which refuses while the menu is closed; a successful
 * choice closes it.
 */
#include "ui/PopupMenu.hpp"

#include <algorithm>

namespace varnok {

PopupMenu::PopupMenu(std::string_view name, std::vector<Item> items)
    : name_(name), items_(std::move(items)) {}

void PopupMenu::Open(Point topLeft) {
    const int height = ClientHeight();
    topLeft_.x = std::clamp(topLeft.x, 0, std::max(0, 800 - kWidth));
    // The inner max keeps clamp's bounds in order when the menu is taller than the screen: 28
    // visible rows need 616 pixels, so the top goes to 0.
    topLeft_.y = std::clamp(topLeft.y, 0, std::max(0, 600 - height));
    open_ = true;
    chosen_.reset();
    highlighted_ = -1;
}

void PopupMenu::Accept() {
    if (highlighted_ < 0 || !Choose(highlighted_)) open_ = false;
}

void PopupMenu::SetEnabled(int id, bool enabled) {
    for (Item& item : items_)
        if (item.id == id) item.enabled = enabled;
}

void PopupMenu::SetVisible(int id, bool visible) {
    for (Item& item : items_)
        if (item.id == id) item.visible = visible;
}

const PopupMenu::Item* PopupMenu::Find(int id) const {
    for (const Item& item : items_)
        if (item.id == id) return &item;
    return nullptr;
}

int PopupMenu::VisibleCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.visible; }));
}

Rect PopupMenu::RowRect(int row) const {
    return {topLeft_.x, topLeft_.y + row * kRowHeight, kWidth, kRowHeight};
}

std::optional<int> PopupMenu::ItemAt(Point at) const {
    // Points above the menu are rejected before the division, which truncates towards zero: an
    // offset of -5 would otherwise count as row 0.
    if (at.x < topLeft_.x || at.x >= topLeft_.x + kWidth || at.y < topLeft_.y) return std::nullopt;
    int row = (at.y - topLeft_.y) / kRowHeight;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        // Hidden items use up no row: if only item 1 is hidden, an offset of 30 gives row 1 and so
        // index 2.
        if (!items_[static_cast<std::size_t>(i)].visible) continue;
        if (row == 0) return i;
        --row;
    }
    return std::nullopt;
}

bool PopupMenu::Usable(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return false;
    const Item& item = items_[static_cast<std::size_t>(index)];
    return item.visible && item.enabled;
}

bool PopupMenu::Choose(int index) {
    if (!open_ || !Usable(index)) return false;
    chosen_ = items_[static_cast<std::size_t>(index)].id;
    open_ = false;
    return true;
}

std::optional<int> PopupMenu::TakeChosen() {
    auto chosen = chosen_;
    chosen_.reset();
    return chosen;
}

void PopupMenu::Highlight(int index) {
    highlighted_ = Usable(index) ? index : -1;
}

void PopupMenu::MoveHighlight(int step) {
    const int count = static_cast<int>(items_.size());
    if (count == 0 || step == 0) return;
    int index = highlighted_;
    // One round at most, so without a usable item the highlight stays as it was. Adding count - 1
    // steps back without a negative remainder: with 4 items, 0 goes to (0 + 3) % 4 = 3.
    for (int tries = 0; tries < count; ++tries) {
        if (index < 0)
            index = step > 0 ? 0 : count - 1;
        else
            index = (index + (step > 0 ? 1 : count - 1)) % count;
        if (Usable(index)) {
            highlighted_ = index;
            return;
        }
    }
}

}  // namespace varnok
