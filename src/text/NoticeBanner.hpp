#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Surface.hpp"

namespace varnok {

class BlockingHost;
class Display;
class TextWindow;

// The notice band shown after saving and loading: a blue band across the
// display at y 214 with a large white text, faded in, held and faded out.
class NoticeBanner {
  public:
    static constexpr int kTop = 214;
    static constexpr int kHeight = 52;

    NoticeBanner(Display& display, BlockingHost& host, TextWindow& text)
        : display_(display), host_(host), text_(text) {}

    // Runs to its end, keeping the window's messages flowing.
    void Show(std::string_view text, std::uint32_t milliseconds);

    // The banner over `background`: the band tinted toward the fill colour
    // (softly at its eight top and bottom rows) and the text with a black
    // copy 3 pixels right and down.
    void Build(const Surface& background, std::string_view text, Surface& banner);

    // The text being shown (Shift-JIS), empty when none.
    std::string_view Text() const { return shown_; }

  private:
    void ShowMix(const Surface& banner, const Surface& background, int weight);

    Display& display_;
    BlockingHost& host_;
    TextWindow& text_;
    std::string shown_;
};

}  // namespace varnok
