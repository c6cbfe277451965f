#pragma once

#include <string_view>

#include "engine/screens/Screen.hpp"
#include "script/ChoiceList.hpp"
#include "text/ChoicePainter.hpp"

namespace varnok {

class Engine;

// The choices of select (in the window or over full-screen text) and of
// click maps, shown above the story while ChoiceMode is not 0. The mouse
// moves the highlight; the story's click takes the highlighted choice
// (AdvanceClick calls Click), and the script goes on at its branch.
class ChoiceScreen final : public Screen {
  public:
    explicit ChoiceScreen(Engine& engine);

    std::string_view Name() const override { return "choices"; }
    bool MouseMove(Point at) override;
    // Up and Down move the highlight of a select in the window.
    bool KeyDown(Key key) override;

    // The select command: the choice lines after the command.
    void ShowChoices();
    // The clickmap command: the areas of the "map" section `name`, then the
    // choice lines after the command.
    void ShowClickMap(std::string_view name);
    // The highlight follows the mouse.
    void Hover(Point at);
    // Takes the highlighted choice (nothing when none is).
    void Click(MouseButton button);
    // The story's click at `at`: a pointer that reached `at` without a move
    // being seen (an input file's click) highlights what lies there first.
    void ClickAt(MouseButton button, Point at);
    // A timer tick while the choices are shown: a click map's pending
    // choice is taken when its ticks run out.
    void ChoiceTick();
    // The choices are dropped without drawing (a script load, the return
    // to the title).
    void Cancel();

    bool Shown() const;
    const ChoiceList& List() const { return list_; }

    ChoicePainter painter;
    ChoiceRecord record{};

  private:
    void Highlight(int number);
    void HoverClickMap(Point at);
    // The mouse cursor over a click map: an area's cursor number, 0 normal.
    void ShowCursor(int cursor);
    void ReplayRecorded();
    void BlinkRow();
    void ApplyChoice();
    // A list with nothing to choose goes on after its block.
    bool SkipWhenEmpty(std::string_view what);

    Engine& engine_;
    ChoiceList list_;
};

}  // namespace varnok
