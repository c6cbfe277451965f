/*
 * Translates SDL events into the game's input events and holds them in a ring buffer until they
 * are taken. TranslateSdlEvent picks the translation by event type; each path ends in
 * InputQueue::Push, and Pop hands the events out in the order they arrived. Typed text comes in
 * two ways that complement each other: SDL's text input gives the printable characters, converted
 * to Shift-JIS, while Enter, Backspace and Escape get their character from the key press itself.
 */
#include "platform/sdl/SdlInput.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

// One notch of the wheel, in the units the game's wheel handler counts.
constexpr int kWheelNotch = 120;

std::optional<MouseButton> ButtonFromSdl(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

// The length of the UTF-8 sequence that starts with `lead`; malformed bytes
// count as one so that the text is always walked to its end.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    // Bytes from 0xF8 up also reach this test and give 1, as do the continuation bytes 0x80 to
    // 0xBF at the end.
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The character a key also types in the game's key-press handler, where SDL's
// text input has none: Enter, Backspace and Escape.
std::uint16_t CharacterOfKey(Key key) {
    switch (key) {
        case Key::Enter:
            return 13;
        case Key::Backspace:
            return 8;
        case Key::Escape:
            return 27;
        default:
            return 0;
    }
}

InputEvent MouseEvent(InputEvent::Kind kind, int x, int y, const ViewMapping& view) {
    InputEvent event;
    event.kind = kind;
    // SDL's position is converted here, once, so queued events hold screen coordinates whatever
    // the view is when they are popped.
    const Point screen = view.ToScreen({x, y});
    event.x = screen.x;
    event.y = screen.y;
    return event;
}

void TranslateKey(const SDL_KeyboardEvent& key, InputQueue& out) {
    const std::optional<Key> gameKey = KeyFromSdl(key.keysym.sym);
    // Keys without a game meaning stop here, but the text they type still arrives through
    // SDL_TEXTINPUT.
    if (!gameKey) return;
    // A held Shift or Ctrl is one press: their repeats would toggle skip
    // and auto mode on and off.
    if (key.repeat != 0 && (*gameKey == Key::Shift || *gameKey == Key::Control)) return;
    InputEvent event;
    event.kind = key.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.key = *gameKey;
    out.Push(event);
    // The character follows its KeyDown in the queue, and a release types nothing. Repeats of a
    // held Enter or Backspace pass through and type again.
    if (key.type != SDL_KEYDOWN) return;
    if (const std::uint16_t character = CharacterOfKey(*gameKey); character != 0) {
        InputEvent typed;
        typed.kind = InputEvent::Kind::Character;
        typed.character = character;
        out.Push(typed);
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& window, InputQueue& out) {
    InputEvent event;
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            event.kind = InputEvent::Kind::Close;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            event.kind = InputEvent::Kind::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            event.kind = InputEvent::Kind::FocusLost;
            break;
        default:
            // Leaves before the push, so that other window events do not queue an event without a
            // proper kind.
            return;
    }
    out.Push(event);
}

}  // namespace

void InputQueue::Push(const InputEvent& event) {
    // When full, the newest event is lost and those already waiting keep their order.
    if (count_ == kCapacity) return;
    // The index wraps around the array: with the head at 60 and 10 events waiting, the next goes
    // to 70 % 64 = 6.
    events_[(head_ + count_) % kCapacity] = event;
    ++count_;
}

bool InputQueue::Pop(InputEvent& event) {
    // On an empty queue `event` is left untouched, so the caller must check the result before
    // using it.
    if (count_ == 0) return false;
    event = events_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return true;
}

// Left and right modifiers become one key, and the keypad's Enter equals the main one, so the game
// cannot tell them apart.
std::optional<Key> KeyFromSdl(int sdlKeyCode) {
    switch (sdlKeyCode) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_UP:
            return Key::Up;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_DOWN:
            return Key::Down;
        default:
            break;
    }
    // The function keys are consecutive in both numberings.
    if (sdlKeyCode >= SDLK_F1 && sdlKeyCode <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sdlKeyCode - SDLK_F1));
    return std::nullopt;
}

void PushCharacters(std::string_view utf8Text, InputQueue& out) {
    std::size_t position = 0;
    while (position < utf8Text.size()) {
        // Limited to what is left of the text, so a sequence cut off at the end cannot move the
        // position past it.
        const std::size_t length =
            std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8Text[position])),
                     utf8Text.size() - position);
        const std::optional<std::string> sjis = sjis::FromUtf8(utf8Text.substr(position, length));
        // Advances before the checks below, so a character that is dropped cannot hold up the
        // loop.
        position += length;
        if (!sjis || sjis->empty() || sjis->size() > 2) continue;
        InputEvent event;
        event.kind = InputEvent::Kind::Character;
        // The cast to an unsigned byte prevents sign extension where char is signed. For "あ" the
        // bytes 0x82 and 0xA0 become 0x82A0.
        const auto first = static_cast<std::uint8_t>((*sjis)[0]);
        event.character =
            sjis->size() == 1
                ? first
                : static_cast<std::uint16_t>((first << 8) | static_cast<std::uint8_t>((*sjis)[1]));
        out.Push(event);
    }
}

void TranslateSdlEvent(const SDL_Event& event, const ViewMapping& view, InputQueue& out) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            out.Push(MouseEvent(InputEvent::Kind::MouseMove, event.motion.x, event.motion.y, view));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<MouseButton> button = ButtonFromSdl(event.button.button);
            // Buttons other than left, right and middle give no event.
            if (!button) break;
            InputEvent click =
                MouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown
                                                             : InputEvent::Kind::MouseUp,
                           event.button.x, event.button.y, view);
            click.button = *button;
            out.Push(click);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            // A flipped wheel reports its values with the opposite sign; negating them restores
            // the usual direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;  // a sideways wheel only
            InputEvent wheel;
            wheel.kind = InputEvent::Kind::Wheel;
            // Several notches in one SDL event stay one game event: two notches give 240.
            wheel.wheelDelta = notches * kWheelNotch;
            out.Push(wheel);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, out);
            break;
        case SDL_TEXTINPUT:
            PushCharacters(event.text.text, out);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, out);
            break;
        // Queues the same Close as the window's close event. SDL also sends a quit when the last
        // window is closed, so one click can give two of them.
        case SDL_QUIT: {
            InputEvent close;
            close.kind = InputEvent::Kind::Close;
            out.Push(close);
            break;
        }
        default:
            break;
    }
}

}  // namespace varnok
