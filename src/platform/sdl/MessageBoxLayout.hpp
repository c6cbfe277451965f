#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// The width of one character of box text in screen pixels.
using CharacterWidth = std::function<double(char32_t)>;

// Breaks `text` into lines no wider than `maxWidth`: at its line breaks
// (LF, CR LF or CR), after spaces, and between any two characters except
// inside a run of Latin letters and digits, which breaks only when a word is
// wider than a line. Punctuation that must not start a Japanese line ("、",
// "。", closing brackets, small kana, ...) hangs at the end of the line
// instead. Spaces at the ends of lines are dropped; tabs count as spaces and
// other control characters are dropped.
std::vector<std::u32string> WrapText(std::u32string_view text, double maxWidth,
                                     const CharacterWidth& width);

// Where everything of a message box sits, in screen coordinates (the 800 x
// 600 game screen, without the toolbar strip): a panel centred on the screen
// with the caption in a title bar, the text below it and a centred row of
// buttons at the bottom.
struct MessageBoxLayout {
    static constexpr int kTextSize = 16;  // the em of all box text, in screen pixels
    static constexpr int kLineHeight = 24;

    Rect panel;
    Rect titleBar;
    Rect captionArea;                   // where the caption line is drawn, left-aligned
    std::u32string caption;             // cut with "…" when wider than the title bar
    Rect textArea;                      // the first line at its top, kLineHeight apart
    std::vector<std::u32string> lines;  // at most as many as fit on the screen
    std::vector<Rect> buttons;          // in the order of the labels, each centred on its own
};

// Lays out a box for `text` and `caption` with one button per label; widths
// come from `width`, at kTextSize.
MessageBoxLayout LayOutMessageBox(std::u32string_view text, std::u32string_view caption,
                                  const std::vector<std::u32string>& labels,
                                  const CharacterWidth& width);

}  // namespace varnok
