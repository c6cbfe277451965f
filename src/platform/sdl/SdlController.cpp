/*
 * Turns SDL game-controller events into the key and character events of the input queue, and keeps
 * track of the opened controllers. Handle is the entry point: buttons go through
 * TranslateControllerButton, stick motion through StickDirection, whose result is remembered per
 * axis so that one push gives one arrow press. The remembered directions are shared by all open
 * controllers.
 */
#include "platform/sdl/SdlController.hpp"

#include <SDL.h>

#include <algorithm>

namespace varnok {

namespace {

// Two thresholds instead of one keep a stick that trembles around a single value from giving a
// burst of arrow presses.
constexpr int kPushed = 16384;
constexpr int kReleased = 8192;

void PushKey(Key key, bool down, InputQueue& out) {
    InputEvent event;
    event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.key = key;
    out.Push(event);
}

void PushCharacter(std::uint16_t character, InputQueue& out) {
    InputEvent event;
    event.kind = InputEvent::Kind::Character;
    event.character = character;
    out.Push(event);
}

// A stick pushed one way acts as one press and release of the arrow key.
void PushArrow(int direction, Key negative, Key positive, InputQueue& out) {
    if (direction == 0) return;
    const Key key = direction < 0 ? negative : positive;
    PushKey(key, true, out);
    PushKey(key, false, out);
}

}  // namespace

void TranslateControllerButton(int button, bool pressed, InputQueue& out) {
    switch (button) {
        // The four face buttons send a character on the press alone; their release adds nothing to
        // the queue.
        case SDL_CONTROLLER_BUTTON_A:
            if (pressed) PushCharacter(13, out);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            if (pressed) PushCharacter('x', out);
            break;
        case SDL_CONTROLLER_BUTTON_X:
            if (pressed) PushCharacter(8, out);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            if (pressed) PushCharacter(' ', out);
            break;
        // Press and release are both passed on, because this key acts for as long as it is held;
        // the d-pad keys work the same way.
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            PushKey(Key::Control, pressed, out);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            PushKey(Key::Up, pressed, out);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            PushKey(Key::Down, pressed, out);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            PushKey(Key::Left, pressed, out);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            PushKey(Key::Right, pressed, out);
            break;
        default:
            break;
    }
}

int StickDirection(int previous, int value) {
    // A pushed stick keeps its direction down to 8192: from 1, a value of 10000 stays 1 and 8000
    // gives 0. A jump straight to the other side also gives 0 first, and the new direction counts
    // from the next motion event.
    if (previous != 0) return (previous < 0 ? -value : value) >= kReleased ? previous : 0;
    if (value <= -kPushed) return -1;
    if (value >= kPushed) return 1;
    return 0;
}

ControllerInput::~ControllerInput() {
    for (SDL_GameController* controller : open_)
        SDL_GameControllerClose(controller);
}

bool ControllerInput::Handle(const SDL_Event& event, InputQueue& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, while the removal event carries an instance
            // id. A controller that fails to open is not stored.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                open_.push_back(controller);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
            // A controller that was never opened here is not in the list, so its removal closes
            // nothing.
            const auto at = std::find(open_.begin(), open_.end(), controller);
            if (at != open_.end()) {
                SDL_GameControllerClose(controller);
                open_.erase(at);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            TranslateControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN,
                                      out);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const int direction = StickDirection(stickY_, event.caxis.value);
                // Pushes an arrow only when the direction changes to a new push; motion within the
                // same push and the return to the centre add nothing.
                if (direction != stickY_ && direction != 0)
                    PushArrow(direction, Key::Up, Key::Down, out);
                // Stored even when it is 0, since the return to the centre is what lets the next
                // push count.
                stickY_ = direction;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const int direction = StickDirection(stickX_, event.caxis.value);
                if (direction != stickX_ && direction != 0)
                    PushArrow(direction, Key::Left, Key::Right, out);
                stickX_ = direction;
            }
            // The other axes are taken too, without any effect.
            return true;
        }
        default:
            return false;
    }
}

}  // namespace varnok
