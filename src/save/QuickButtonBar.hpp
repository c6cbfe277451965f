#pragma once

#include <functional>

#include "core/Surface.hpp"
#include "graphics/ScreenLayers.hpp"
#include "save/QuickButtons.hpp"

namespace varnok {

class Display;
class PictureLoader;
class Scene;
class TextWindow;
struct GameConfig;
struct GameState;
struct ShellState;

// The on-screen buttons inside the text window: the bar of twelve buttons
// ("sys_qbtn": normal, highlighted and mask bands) at the window's row 177,
// and the side panel of skip and auto ("sys_qbtn2": normal, active halves
// and mask) at the window's (728, 64), with the auto-speed gauge in the bar.
// Their states are the system values S060 to S071. As a screen layer they
// are laid over the text window whenever it shows.
class QuickButtonBar final : public ScreenLayer {
  public:
    struct Parts {
        GameState& state;
        const ShellState& shell;
        const GameConfig& config;
        PictureLoader& pictures;
        Display& display;
        Scene& scene;
        TextWindow& window;
        // Whether the buttons may show now: the story or the page history,
        // without a background animation.
        std::function<bool()> shownInMode;
    };
    explicit QuickButtonBar(const Parts& parts) : parts_(parts) {}

    // Start-up: the two pictures. Without them the buttons draw nothing.
    void Load();

    // In window text mode the buttons are part of the window's image; with
    // the text over the whole screen they are laid over the screen.
    void DecorateWindowImage(Surface& image);
    void Compose(Surface& screen) override;
    // Draws the buttons anew, into the screen surface and onto the display.
    void Redraw();

    // Window coordinates of a screen point.
    Point WindowPoint(Point screen) const;
    Rect BarArea() const;
    Rect PanelArea() const;

  private:
    bool Drawn() const;
    bool FullScreenText() const;
    // Draws the bar and the panel into `target`, whose (0, 0) is the
    // window's `origin`, over what `target` holds there.
    void DrawInto(Surface& target, Point origin);

    Parts parts_;
    Surface bar_, panel_;
    Surface band_, panelWork_;
    bool loaded_ = false;
};

}  // namespace varnok
