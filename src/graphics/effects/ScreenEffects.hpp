#pragma once

#include <string_view>

namespace varnok {

class BlockingHost;
class Display;
class Platform;
class Scene;
struct GameState;
struct ShellState;

// The built-in effects over the current screen: a white flash, a window
// shake, letterbox shading and the sepia fade. Each runs to its end,
// pumping window messages.
class ScreenEffects {
  public:
    struct Parts {
        Platform& platform;  // the window shakes
        BlockingHost& host;
        Display& display;
        Scene& scene;
        GameState& state;
        ShellState& shell;
    };
    explicit ScreenEffects(const Parts& parts) : parts_(parts) {}

    // Seven flashes of white over what is shown.
    void WhiteFlash();
    // The window jumps up and down for half a second.
    void WindowShake();
    // Darkens the rows above `top` and from `bottom` on, keeping level / 16
    // of every colour byte.
    void LetterboxShade(int top, int bottom, int level);
    // Turns the scene sepia and fades the display over to it.
    void Sepia();

  private:
    Parts parts_;
};

}  // namespace varnok
