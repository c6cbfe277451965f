#pragma once

#include <array>
#include <optional>

#include "core/Surface.hpp"
#include "engine/screens/Screen.hpp"
#include "ui/ConfigScreenLayout.hpp"

namespace varnok {

class Engine;

// The picture-based configuration screen drawn over the game: window or
// full screen, graphics mode, typing effect, stopping at unread text, four
// volume knobs, a voice test, the volume defaults and two exits. It sits
// above the effect check while shown; the interpreter stays held until it
// closes.
class ConfigScreen final : public Screen {
  public:
    explicit ConfigScreen(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "configScreen"; }

    // Loads the pictures and shows the screen; false (nothing shown) when
    // the base or highlight picture cannot be loaded.
    bool Open();
    bool Shown() const { return layout_.has_value(); }

    bool MouseDown(MouseButton button, Point at) override;
    bool MouseUp(MouseButton button, Point at) override;
    bool MouseMove(Point at) override;
    // The keyboard is the screen's while it is shown; Escape closes it as
    // the rectangle CFG_DETAIL does.
    bool KeyDown(Key key) override;
    bool KeyUp(Key key) override { return true; }
    bool Character(std::uint16_t character) override;
    bool Wheel(int delta) override { return true; }

    // The volume of bar 0 .. 3 (master, voice, effects, music).
    int Volume(int bar) const;
    int HoveredArea() const { return hovered_; }
    int HeldBar() const { return heldBar_; }
    const ConfigScreenLayout* Layout() const { return layout_ ? &*layout_ : nullptr; }

  private:
    void Click(int area, Point at);
    void SetVolume(int bar, int volume);
    void Draw();
    void ShowButton(int area, bool highlighted);
    void Close();

    Engine& engine_;
    std::optional<ConfigScreenLayout> layout_;
    Surface kept_, base_, highlight_, knob_;
    int hovered_ = 0;
    int heldBar_ = -1;
};

}  // namespace varnok
