#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnok {

// Keys the game reacts to, numbered as the Windows virtual-key codes the
// game's key handling is written in.
enum class Key : std::uint16_t {
    None = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Enter = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Alt = 0x12,
    Escape = 0x1B,
    Space = 0x20,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    F1 = 0x70,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12 = 0x7B,
};

// Names used by input files ("tab", "shift", "f1" ...); letters and digits
// are sent as characters instead.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
    enum class Kind : std::uint8_t {
        MouseDown,
        MouseUp,
        MouseMove,
        Wheel,
        KeyDown,
        KeyUp,
        Character,  // a typed character (Shift-JIS code in `character`)
        Close,      // the player asked to close the window
        FocusGained,
        FocusLost,
    };
    Kind kind = Kind::MouseMove;
    int x = 0, y = 0;  // screen coordinates (0..799, 0..599); y < 0 is the toolbar strip
    MouseButton button = MouseButton::Left;
    int wheelDelta = 0;  // positive: away from the player
    Key key = Key::None;
    std::uint16_t character = 0;
};

}  // namespace varnok
