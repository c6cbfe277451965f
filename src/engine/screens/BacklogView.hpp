#pragma once

#include <array>
#include <string>

#include "core/Surface.hpp"
#include "engine/screens/Screen.hpp"

namespace varnok {

class Engine;

// The backlog view: the last lines of story text over the darkened scene,
// with a scroll bar, its thumb and arrows, and voice icons that replay the
// line's voice. Shown as an overlay while the shell's backlog flag is set.
class BacklogView final : public Screen {
  public:
    static constexpr int kRows = 29;

    explicit BacklogView(Engine& engine) : engine_(engine) {}

    std::string_view Name() const override { return "backlog"; }
    bool MouseDown(MouseButton button, Point at) override;
    bool MouseUp(MouseButton button, Point at) override;
    bool MouseMove(Point at) override;
    bool Wheel(int delta) override;
    bool KeyDown(Key) override { return true; }
    bool KeyUp(Key) override { return true; }
    bool Character(std::uint16_t character) override;

    void Open();
    void Close();
    bool IsOpen() const { return open_; }
    // Scrolls by `lines` (positive: older), within the kept lines.
    void Scroll(int lines);

    // Lines from the newest, and the first line drawn.
    int ScrollOffset() const { return scroll_; }
    int FirstLine() const;
    // The largest scroll offset: the oldest line at the top.
    int MaxScroll() const;
    // The voice the row remembers (empty when none).
    const std::string& RowVoice(int row) const { return rowVoices_[static_cast<std::size_t>(row)]; }
    bool Dragging() const { return dragging_; }
    // Whether the scroll thumb is drawn.
    bool ThumbShown() const;

  private:
    enum class Arrow { None, Up, Down };
    void Draw();
    void DrawBar(int columnOffset);
    void SetScroll(int scroll);
    int LineCount() const;
    static int RowAt(Point at);

    Engine& engine_;
    bool open_ = false;
    int scroll_ = 0;
    int hoverRow_ = -1;
    Arrow arrowHover_ = Arrow::None;
    bool arrowPressed_ = false;
    bool dragging_ = false;
    std::array<std::string, kRows> rowVoices_;
    Surface darkened_{800, 600};
    Surface background_{800, 600};
    Surface bar_, thumb_, voiceIcon_, voiceIconLit_;
};

}  // namespace varnok
