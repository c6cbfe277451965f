#pragma once

#include "engine/screens/Screen.hpp"

namespace varnok {

class Engine;

// Screen mode 0, the story: the idle pass runs the interpreter when nothing
// waits, the timer counts the waits down and runs auto mode and the
// click-wait icon, and a click advances the text.
class StoryMode final : public Screen {
  public:
    explicit StoryMode(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "story"; }
    IdleEnd Idle(std::uint64_t passStartMs) override;
    void Tick() override;
    bool MouseDown(MouseButton button, Point at) override;
    bool MouseUp(MouseButton button, Point at) override;
    bool MouseMove(Point at) override;
    bool Wheel(int delta) override;
    bool KeyDown(Key key) override;

    // The left, right or middle click of the story.
    void AdvanceClick(MouseButton button, Point at);

  private:
    Engine& engine_;
};

}  // namespace varnok
