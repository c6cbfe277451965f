#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/Surface.hpp"

namespace varnok {

// The toolbar in the 24-pixel strip above the screen: five buttons and the
// auto-speed bar. The strip's rows have negative y in screen coordinates
// (-24 to -1), which is how input reaches it. Views draw the same layout.
class Toolbar {
  public:
    static constexpr int kButtonCount = 5;
    static constexpr int kStripHeight = 24;
    static constexpr int kButtonWidth = 72;

    struct Button {
        std::string_view caption;  // Shift-JIS
        bool visible = true;
        bool enabled = true;
    };

    // "終了", "設定", "記録", "読込", "セーブ編集"; the last is hidden.
    Toolbar();

    std::array<Button, kButtonCount> buttons;
    // The auto-speed bar: positions 1 (fast) to 10; hidden, as the game has it.
    bool speedBarVisible = false;
    int speedBarPosition = 6;
    // The strip is shown (in full screen it appears only under the pointer).
    bool shown = true;

    // The button's rectangle in screen coordinates (y negative).
    static Rect ButtonRect(int index);
    // The index of the shown, usable button under `at`.
    std::optional<int> ButtonAt(Point at) const;
};

}  // namespace varnok
