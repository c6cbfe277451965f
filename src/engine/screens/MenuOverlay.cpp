#include "engine/screens/MenuOverlay.hpp"

#include "engine/Engine.hpp"
#include "ui/PopupMenu.hpp"

namespace varnok {

void MenuOverlay::Show(PopupMenu& menu) {
    menu_ = &menu;
    engine_.input.popupShown = true;
    engine_.screens.Push(*this, OverlayRank::View);
}

void MenuOverlay::Close() {
    if (menu_) menu_->Cancel();
    FinishIfDone();
}

void MenuOverlay::FinishIfDone() {
    if (!menu_ || !menu_->Done()) return;
    PopupMenu& menu = *menu_;
    menu_ = nullptr;
    engine_.screens.Remove(*this);
    // Every item also clears the popup flag, as closing does.
    engine_.input.popupShown = false;
    if (const auto chosen = menu.TakeChosen())
        engine_.MenuItemClick(static_cast<MenuItem>(*chosen));
}

bool MenuOverlay::MouseDown(MouseButton button, Point at) {
    if (!menu_) return false;
    if (button == MouseButton::Left) {
        const auto index = menu_->ItemAt(at);
        // A disabled item keeps the menu open; a click beside it closes it.
        if (index && !menu_->Choose(*index)) return true;
        if (!index) menu_->Cancel();
    } else if (button == MouseButton::Right) {
        menu_->Cancel();
    }
    FinishIfDone();
    return true;
}

bool MenuOverlay::MouseMove(Point at) {
    if (!menu_) return false;
    if (const auto index = menu_->ItemAt(at)) menu_->Highlight(*index);
    return true;
}

bool MenuOverlay::KeyDown(Key key) {
    if (!menu_) return false;
    if (key == Key::Up) menu_->MoveHighlight(-1);
    if (key == Key::Down) menu_->MoveHighlight(1);
    // Tab is the right-click action, which closes an open menu.
    if (key == Key::Tab) Close();
    return true;
}

bool MenuOverlay::Character(std::uint16_t character) {
    if (!menu_) return false;
    if (character == 27) menu_->Cancel();
    if (character == 13) menu_->Accept();
    FinishIfDone();
    return true;
}

}  // namespace varnok
