#pragma once

#include <cstdint>
#include <string_view>

#include "core/Surface.hpp"
#include "platform/InputEvent.hpp"

namespace varnok {

// How an idle pass of a screen ends.
enum class IdleEnd {
    Continue,  // the pass goes on with the common work, then sleeps out its 20 ms
    Rest,      // the pass only sleeps out its 20 ms
    Done,      // the screen paced the pass itself (or the window closed)
};

// A screen mode (the story, the CG viewer, the credits ...) or an overlay
// above it (choices, a question, a menu, the backlog ...): what owns the
// idle pass, the timer tick and the input for a while. Input handlers
// return true when they took the event; an overlay that returns false
// passes it on to what lies below.
class Screen {
  public:
    virtual ~Screen() = default;
    // How the state dump names the screen.
    virtual std::string_view Name() const = 0;

    virtual IdleEnd Idle(std::uint64_t passStartMs) { return IdleEnd::Continue; }
    virtual void Tick() {}
    virtual bool MouseDown(MouseButton button, Point at) { return false; }
    virtual bool MouseUp(MouseButton button, Point at) { return false; }
    virtual bool MouseMove(Point at) { return false; }
    virtual bool Wheel(int delta) { return false; }
    virtual bool KeyDown(Key key) { return false; }
    virtual bool KeyUp(Key key) { return false; }
    virtual bool Character(std::uint16_t character) { return false; }
};

// Where an overlay stands in the input's routing, top first: above the
// effect check (the configuration screen), above the busy check (the yes/no
// question, the panic screen), or with the views of the story (the backlog,
// the menus, the save list, choices).
enum class OverlayRank : std::uint8_t { AboveEffects, Question, View };

}  // namespace varnok
