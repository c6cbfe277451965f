#pragma once

#include "core/Surface.hpp"
#include "script/ChoiceList.hpp"

namespace varnok {

class Display;
class PictureLoader;
class Scene;
class TextWindow;
struct GameConfig;
struct Variables;

// Draws the choice screens: the buttons of select in both text modes, with
// a second, highlighted copy of the screen that rows are shown from while
// the mouse is over them, and the highlights of click-map areas. The screen
// surface keeps the plain buttons; highlights go to the display only.
class ChoicePainter {
  public:
    struct Parts {
        Scene& scene;
        Display& display;
        TextWindow& text;
        PictureLoader& pictures;
        const GameConfig& config;
        Variables& variables;
    };
    explicit ChoicePainter(const Parts& parts) : parts_(parts) {}

    // The screen as it was before the choices, and back.
    void KeepOldScreen();
    void RestoreOldScreen();

    // Window mode: places the list and draws its buttons.
    void DrawWindowList(ChoiceList& list);
    // Full-screen text mode: the rectangles from text row `firstRow` down,
    // and their buttons.
    void DrawFullScreenList(ChoiceList& list, int firstRow);
    // Shows choice `number`'s row (window mode) or rectangle from the
    // highlighted or the plain screen.
    void ShowWindowRow(const ChoiceList& list, int number, bool highlighted);
    void ShowRectangle(const ChoiceList& list, int number, bool highlighted);

    // Click maps.
    // The box a plain area's label stands in: the label's width at 16
    // pixels + 32, centred in the area, (height - 24) / 2 below its top.
    Rect LabelBox(const ClickArea& area, std::string_view label);
    void ShowAreaPlain(const ChoiceList& list, int number);
    void ShowAreaHighlighted(const ChoiceList& list, int number);
    void ShowWholeScreen();

    Surface highlight{800, 600};
    Surface oldScreen{800, 600};

  private:
    // "sys_sw", "sys_sw2", "sys_sw_m1" and "sys_sw_m1om", each with its mask
    // in its lower half, read when buttons are first drawn: many games never
    // show a choice in a session, and reading them is a good part of the
    // start.
    void LoadPicturesOnce();
    void RestoreTextColour();

    Surface button, buttonHighlighted, fullButton, fullButtonHighlighted;
    bool picturesLoaded_ = false;

    Parts parts_;
};

}  // namespace varnok
