#pragma once

#include <string_view>

#include "engine/screens/Screen.hpp"

namespace varnok {

class Engine;

// A selection tree shown above the story while ChoiceMode is 6: the mouse
// moves its highlight, a left or right click plays the choice sound and
// takes the entry under the pointer. There is no cancel.
class TreeScreen final : public Screen {
  public:
    explicit TreeScreen(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "selectionTree"; }
    bool MouseMove(Point at) override;
    bool MouseDown(MouseButton button, Point at) override;

    // The seltree command.
    void Open(int tree);
    // The return to the title ends a tree that is shown.
    void Close();

  private:
    Engine& engine_;
};

}  // namespace varnok
