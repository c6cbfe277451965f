#pragma once

#include "core/Surface.hpp"
#include "engine/screens/Screen.hpp"

namespace varnok {

class Engine;

// The panic screen: a fixed picture ("panic.bmp" beside the game) covering
// the game, all sound muted, until the next click. A missing or unreadable
// picture shows a black screen.
class PanicScreen final : public Screen {
  public:
    explicit PanicScreen(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "panic"; }
    IdleEnd Idle(std::uint64_t) override { return IdleEnd::Rest; }
    bool MouseDown(MouseButton, Point) override {
        End();
        return true;
    }
    bool MouseUp(MouseButton, Point) override { return true; }
    bool MouseMove(Point) override { return true; }
    bool Wheel(int) override { return true; }
    bool KeyDown(Key) override { return true; }
    bool KeyUp(Key) override { return true; }
    bool Character(std::uint16_t) override { return true; }

    // ShowPanic and EndPanic.
    void Show();
    void End();
    bool IsShown() const { return shown_; }

  private:
    Engine& engine_;
    bool shown_ = false;
    Surface kept_{800, 600};
};

}  // namespace varnok
