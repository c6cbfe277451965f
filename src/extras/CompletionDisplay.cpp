/*
 * Counts how many flags in seven fixed ranges are set and draws that share as a right-aligned
 * whole number, then shows only the strip it touched.
 */
#include "extras/CompletionDisplay.hpp"

#include <string>
#include <utility>

#include "state/Variables.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

void ShowCompletion(const Variables& variables, TextWindow& text, Surface& screen) {
    static constexpr std::pair<int, int> kRanges[] = {
        {1, 38}, {101, 131}, {201, 250}, {301, 337}, {401, 444}, {501, 521}, {601, 607}};
    int total = 0, set = 0;
    for (const auto& [first, last] : kRanges)
        for (int i = first; i <= last; ++i) {
            ++total;
            set += variables.e.Test(i) ? 1 : 0;
        }
    // Integer division rounds down: 227 of 228 flags give 22700 / 228 = 99, so 100 appears only
    // once the whole set is complete.
    const std::string percentage = std::to_string(set * 100 / total);
    constexpr int kHeight = 32, kRight = 570, kTop = 12;
    const int width = text.PlainTextWidth(percentage, kHeight);
    text.DrawPlainText(screen, kRight - width, kTop, percentage, kHeight, 0xFFFFFF);
    text.ShowScreenArea({kRight - width, kTop, width + 2, kHeight + 8});
}

}  // namespace varnok
