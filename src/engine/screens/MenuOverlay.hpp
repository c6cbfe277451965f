#pragma once

#include "engine/screens/Screen.hpp"

namespace varnok {

class Engine;
class PopupMenu;

// An open popup menu: it takes the input until an item is chosen or the
// menu is closed (a right click, Escape or a click beside it), then runs
// the chosen item's handler.
class MenuOverlay final : public Screen {
  public:
    explicit MenuOverlay(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "menu"; }
    bool MouseDown(MouseButton button, Point at) override;
    bool MouseUp(MouseButton, Point) override { return true; }
    bool MouseMove(Point at) override;
    bool Wheel(int) override { return true; }
    bool KeyDown(Key key) override;
    bool KeyUp(Key) override { return true; }
    bool Character(std::uint16_t character) override;

    // Opens `menu` (already placed) above the story.
    void Show(PopupMenu& menu);
    PopupMenu* Current() const { return menu_; }
    // Closes the menu without a choice.
    void Close();
    // Once the menu is done: removes the overlay and runs the chosen item.
    void FinishIfDone();

  private:
    Engine& engine_;
    PopupMenu* menu_ = nullptr;
};

}  // namespace varnok
