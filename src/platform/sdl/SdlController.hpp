#pragma once

#include <vector>

#include "platform/sdl/SdlInput.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace varnok {

// Game controllers through SDL's game-controller API, as the keys and
// clicks the game already knows:
//   A        a left click at the pointer (as Enter)
//   B        a right click at the pointer (as "X")
//   X        the backlog (as Backspace)
//   Y        auto mode on or off (as Space)
//   right shoulder, held   skip (as Ctrl held)
//   d-pad or left stick    Up, Down, Left, Right (the choice highlight, the
//                          menus, the page history)
// Controllers are opened as they are attached and closed when removed.
class ControllerInput {
  public:
    ControllerInput() = default;
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // Takes a controller event (true) and adds the game's events for it.
    bool Handle(const SDL_Event& event, InputQueue& out);

  private:
    std::vector<_SDL_GameController*> open_;
    int stickX_ = 0, stickY_ = 0;  // -1, 0 or 1: where each stick axis is pushed
};

// The game's events for a controller button (an SDL_GameControllerButton)
// pressed or released; nothing for the buttons without a meaning.
void TranslateControllerButton(int button, bool pressed, InputQueue& out);

// The direction (-1, 0, 1) of a stick axis at `value` that was at `previous`:
// pushed past half way it counts, and it must come back under a quarter to
// count again.
int StickDirection(int previous, int value);

}  // namespace varnok
