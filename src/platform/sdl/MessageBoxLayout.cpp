/*
 * Breaks message text into lines and computes where each part of a message box sits on the 800 x
 * 600 screen. LayOutMessageBox first wraps the text, then cuts it to the lines that fit, and only
 * then derives the panel's size from the widest line, the button row and the caption. The panel is
 * centred, and the other rectangles are offsets from it, so it has to be final before they are
 * computed. Widths are measured through the caller's function, one character at a time, and no
 * state is kept between calls.
 */
#include "platform/sdl/MessageBoxLayout.hpp"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kScreenMargin = 16;  // kept free around a box of the longest text
constexpr int kPanelMinWidth = 320;
constexpr int kPanelMaxWidth = 600;
constexpr int kPadding = 20;
constexpr int kTitleHeight = 28;
constexpr int kTitlePadding = 10;
constexpr int kButtonHeight = 30;
constexpr int kButtonMinWidth = 96;
constexpr int kButtonLabelPadding = 16;
constexpr int kButtonGap = 12;
constexpr int kButtonBottom = 16;

constexpr char32_t kEllipsis = U'…';

// Characters a Japanese line must not start or end with.
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！ー－～…‥）」』】〕〉》］｝’”"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ"
    U",.!?;:)]}%";
constexpr std::u32string_view kNoLineEnd = U"（「『【〔〈《［｛‘“([{";

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Letters, digits and the punctuation between them in alphabetic scripts:
// words of these break only at spaces.
bool IsWordCharacter(char32_t c) {
    // Kana and kanji lie above this bound, so they are not word characters and a line may break
    // between two of them.
    return c > 0x20 && c < 0x1100 && !IsControl(c);
}

// The order of the tests matters: a space decides before the punctuation tables do, so a break
// after a space is allowed even in front of "。". Without spaces, "ab" stays together, while "a"
// followed by a kanji may be split.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;  // the break comes after the spaces
    if (IsSpace(before)) return true;
    if (kNoLineStart.find(after) != std::u32string_view::npos) return false;
    if (kNoLineEnd.find(before) != std::u32string_view::npos) return false;
    return !(IsWordCharacter(before) && IsWordCharacter(after));
}

double WidthOf(std::u32string_view text, const CharacterWidth& width) {
    double total = 0;
    for (const char32_t c : text)
        total += width(c);
    return total;
}

void TrimTrailingSpaces(std::u32string& line) {
    while (!line.empty() && IsSpace(line.back()))
        line.pop_back();
}

// `line` cut so that it and an ellipsis after it fit `maxWidth`, with the
// ellipsis; `always` adds it even when the line fits as it is.
std::u32string WithEllipsis(std::u32string line, double maxWidth, const CharacterWidth& width,
                            bool always) {
    if (!always && WidthOf(line, width) <= maxWidth) return line;
    const double ellipsis = width(kEllipsis);
    // Characters are dropped from the end until the rest and the ellipsis fit. If nothing fits,
    // the line becomes empty and the result is the ellipsis alone.
    while (!line.empty() && WidthOf(line, width) + ellipsis > maxWidth)
        line.pop_back();
    // Keeps the ellipsis directly behind the last visible character when the cut falls after a
    // space.
    TrimTrailingSpaces(line);
    line.push_back(kEllipsis);
    return line;
}

}  // namespace

std::vector<std::u32string> WrapText(std::u32string_view text, double maxWidth,
                                     const CharacterWidth& width) {
    std::vector<std::u32string> lines;
    std::u32string line;
    double lineWidth = 0;
    const auto finishLine = [&] {
        TrimTrailingSpaces(line);
        lines.push_back(std::move(line));
        // A moved-from string has an unspecified value, so it is cleared before the next line is
        // built in it.
        line.clear();
        lineWidth = 0;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            finishLine();
            continue;
        }
        if (c == U'\t') c = U' ';
        if (IsControl(c)) continue;

        const double advance = width(c);
        // Spaces never start a new line: they may run past the limit, because finishLine trims
        // them. The test for an empty line lets a character wider than `maxWidth` still be placed,
        // so each step makes progress.
        if (!line.empty() && !IsSpace(c) && lineWidth + advance > maxWidth) {
            // The last place in the line where it may break, if any; with
            // none, a word wider than the line is cut where it overflows.
            std::size_t breakAt = 0;
            // Searches backwards, starting with the place between the line's last character and
            // `c`. With 16-pixel characters and a limit of 48, "あいう" is full when "。" arrives; no
            // break is allowed before "。", so the search stops after "い" and the next line becomes
            // "う。".
            for (std::size_t j = line.size(); j > 0 && breakAt == 0; --j)
                if (MayBreakBetween(line[j - 1], j < line.size() ? line[j] : c)) breakAt = j;
            if (breakAt == 0) breakAt = line.size();
            std::u32string carried = line.substr(breakAt);
            line.resize(breakAt);
            finishLine();
            line = std::move(carried);
            // The carried characters already take up room on the new line, so the width restarts
            // from them and not from zero.
            lineWidth = WidthOf(line, width);
        }
        line.push_back(c);
        lineWidth += advance;
    }
    // Text that ends with a line break gets no extra empty line, but blank lines inside it are
    // kept: "a", LF, LF, "b" gives three lines.
    if (!line.empty()) finishLine();
    return lines;
}

MessageBoxLayout LayOutMessageBox(std::u32string_view text, std::u32string_view caption,
                                  const std::vector<std::u32string>& labels,
                                  const CharacterWidth& width) {
    MessageBoxLayout layout;
    const int lineHeight = MessageBoxLayout::kLineHeight;
    const int maxTextWidth = kPanelMaxWidth - 2 * kPadding;
    layout.lines = WrapText(text, maxTextWidth, width);
    // Empty text still gets one empty line, so the text area keeps the height of a line.
    if (layout.lines.empty()) layout.lines.emplace_back();
    const int fixedHeight = kTitleHeight + 2 * kPadding + kButtonHeight + kButtonBottom;
    // With these constants the fixed parts take 28 + 40 + 30 + 16 = 114 pixels, which leaves 600 -
    // 32 - 114 = 454 for text. At 24 pixels a line that is 18 lines.
    const std::size_t maxLines =
        static_cast<std::size_t>((kScreenHeight - 2 * kScreenMargin - fixedHeight) / lineHeight);
    if (layout.lines.size() > maxLines) {
        layout.lines.resize(maxLines);
        // The ellipsis is forced here because it stands for the dropped lines, even when the last
        // kept line has room to spare.
        layout.lines.back() = WithEllipsis(layout.lines.back(), maxTextWidth, width, true);
    }

    double contentWidth = 0;
    for (const std::u32string& line : layout.lines)
        contentWidth = std::max(contentWidth, WidthOf(line, width));
    std::vector<int> buttonWidths;
    int rowWidth = 0;
    for (const std::u32string& label : labels) {
        const int labelWidth = static_cast<int>(std::ceil(WidthOf(label, width)));
        // A label 70 pixels wide gives a button of 70 + 32 = 102; one of 40 would give 72 and is
        // raised to 96.
        buttonWidths.push_back(std::max(kButtonMinWidth, labelWidth + 2 * kButtonLabelPadding));
        // The gap is added from the second button on, so two buttons of 96 make a row of 204.
        rowWidth += buttonWidths.back() + (buttonWidths.size() > 1 ? kButtonGap : 0);
    }
    contentWidth = std::max<double>(contentWidth, rowWidth);
    const double captionWidth = WidthOf(caption, width);
    const int panelWidth = std::clamp(
        static_cast<int>(
            std::ceil(std::max(contentWidth + 2 * kPadding, captionWidth + 2 * kTitlePadding))),
        kPanelMinWidth, kPanelMaxWidth);
    const int textHeight = static_cast<int>(layout.lines.size()) * lineHeight;
    const int panelHeight = fixedHeight + textHeight;

    // One short line with two minimum buttons gives a panel of 320 x 138 at (240, 231).
    const Rect panel{(kScreenWidth - panelWidth) / 2, (kScreenHeight - panelHeight) / 2, panelWidth,
                     panelHeight};
    layout.panel = panel;
    layout.titleBar = {panel.x, panel.y, panel.width, kTitleHeight};
    layout.captionArea = {panel.x + kTitlePadding, panel.y, panel.width - 2 * kTitlePadding,
                          kTitleHeight};
    layout.caption = WithEllipsis(std::u32string(caption), layout.captionArea.width, width, false);
    layout.textArea = {panel.x + kPadding, panel.y + kTitleHeight + kPadding,
                       panel.width - 2 * kPadding, textHeight};

    // Centres the row in the panel: for a 204 pixel row in a 320 pixel panel at 240, the buttons
    // start at 298 and 406.
    int x = panel.x + (panel.width - rowWidth) / 2;
    const int y = panel.y + panel.height - kButtonBottom - kButtonHeight;
    for (const int buttonWidth : buttonWidths) {
        layout.buttons.push_back({x, y, buttonWidth, kButtonHeight});
        x += buttonWidth + kButtonGap;
    }
    return layout;
}

}  // namespace varnok
