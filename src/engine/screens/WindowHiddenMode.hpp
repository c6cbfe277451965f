#pragma once

#include "core/Surface.hpp"
#include "engine/screens/Screen.hpp"

namespace varnok {

class Engine;

// Screen mode 1: the text window hidden so that the player can look at the
// picture; the next click brings it back.
class WindowHiddenMode final : public Screen {
  public:
    explicit WindowHiddenMode(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "windowHidden"; }
    IdleEnd Idle(std::uint64_t) override { return IdleEnd::Rest; }
    bool MouseDown(MouseButton, Point) override {
        Restore();
        return true;
    }

    // HideWindow and RestoreWindow.
    void Hide();
    void Restore();

  private:
    Engine& engine_;
    Surface kept_{800, 600};
};

}  // namespace varnok
