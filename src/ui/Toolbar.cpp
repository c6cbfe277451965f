/*
 * Places the buttons by one formula and tests points against the same rectangles, so layout and
 * hits cannot drift apart.
 */
#include "ui/Toolbar.hpp"

namespace varnok {

Toolbar::Toolbar()
    : buttons{{{"\x8f\x49\x97\xb9"},                                     // "終了"
               {"\x90\xdd\x92\xe8"},                                     // "設定"
               {"\x8b\x4c\x98\x5e"},                                     // "記録"
               {"\x93\xc7\x8d\x9e"},                                     // "読込"
               {"\x83\x5a\x81\x5b\x83\x75\x95\xd2\x8f\x57", false}}} {}  // "セーブ編集"

Rect Toolbar::ButtonRect(int index) {
    // Button 1 starts at x = 2 + 74 = 76 and covers rows -22 to -3.
    return {2 + index * (kButtonWidth + 2), -kStripHeight + 2, kButtonWidth, kStripHeight - 4};
}

std::optional<int> Toolbar::ButtonAt(Point at) const {
    if (!shown) return std::nullopt;
    for (int i = 0; i < kButtonCount; ++i) {
        const Button& b = buttons[static_cast<std::size_t>(i)];
        const Rect r = ButtonRect(i);
        // The right and bottom edges lie outside, so the 2-pixel gap between buttons hits nothing.
        if (b.visible && b.enabled && at.x >= r.x && at.x < r.x + r.width && at.y >= r.y &&
            at.y < r.y + r.height)
            return i;
    }
    return std::nullopt;
}

}  // namespace varnok
