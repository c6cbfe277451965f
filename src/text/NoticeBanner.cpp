/*
 * Shows a line of text on a banner across the screen, fading it in, holding it and fading it out
 * again. Show saves the strip of screen beneath, Build draws the finished banner over a copy of
 * it, and ShowMix presents a mix of the two. Show returns only when the whole sequence is over,
 * pumping the host while it waits.
 */
#include "text/NoticeBanner.hpp"

#include <algorithm>

#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

constexpr int kTextSize = 48;
constexpr std::uint32_t kFrameMs = 20;

}  // namespace

void NoticeBanner::Build(const Surface& background, std::string_view text, Surface& banner) {
    banner.Resize(800, kHeight);
    Surface fill(800, 1);
    fill.Fill(128, 64, 0);  // blue 128, green 64, red 0
    for (int y = 0; y < kHeight; ++y) {
        const int fromEdge = std::min(y, kHeight - 1 - y);
        // The tint grows from the top and bottom edges inwards: 0 on the edge row, 20 on the next,
        // 140 on the eighth, then 160 of 256 throughout the middle.
        const int weight = fromEdge < 8 ? fromEdge * 20 : 160;
        kernels::CrossfadeRowPixels(background.Row(y), fill.Row(0), 800, weight, banner.Row(y));
        // The row kernels leave the bytes past whole groups; 800 pixels
        // are whole groups, so nothing is left over.
    }
    const int width = text_.PlainTextWidth(text, kTextSize);
    const int x = (800 - width) / 2;
    // The black copy, offset by 3 pixels each way, goes first so that the white text lies over it.
    text_.DrawPlainText(banner, x + 3, 3 + 3, text, kTextSize, 0x000000);
    text_.DrawPlainText(banner, x, 3, text, kTextSize, 0xFFFFFF);
}

void NoticeBanner::ShowMix(const Surface& banner, const Surface& background, int weight) {
    Surface& canvas = display_.Canvas();
    // Each step mixes the two untouched sources rather than the canvas, so errors do not build up
    // from step to step.
    for (int y = 0; y < kHeight; ++y)
        kernels::CrossfadeRowPixels(background.Row(y), banner.Row(y), 800, weight,
                                    canvas.Row(kTop + y));
    display_.Present({0, kTop, 800, kHeight});
}

void NoticeBanner::Show(std::string_view text, std::uint32_t milliseconds) {
    shown_ = text;
    Surface background(800, kHeight);
    // This copy must be taken before the first ShowMix, as it is also what the screen is restored
    // from.
    CopyRect(display_.Visible(), 0, kTop, background, 0, 0, 800, kHeight);
    Surface banner;
    Build(background, text, banner);

    // Each fade step is one 20 ms frame; frames that came late are skipped.
    const auto fade = [&](int first, int step, auto more) {
        const std::uint64_t start = host_.NowMs();
        for (int weight = first; more(weight) && !host_.Closed();) {
            ShowMix(banner, background, weight);
            host_.WaitPumping(kFrameMs);
            const auto frames = static_cast<int>((host_.NowMs() - start) / kFrameMs);
            // The weight follows elapsed time, not loop passes: 50 ms after the start, 50 / 20
            // gives frame 2 and weight 32.
            weight = first + step * frames;
        }
    };
    fade(0, 16, [](int w) { return w < 256; });
    // The fade stops short of 256 and may skip its last steps, so the full banner is shown
    // explicitly.
    ShowMix(banner, background, 256);
    host_.WaitPumping(milliseconds);
    fade(240, -16, [](int w) { return w >= 0; });
    // Weight 0 puts the saved strip back even when late frames or a closed host cut the fade
    // short.
    ShowMix(banner, background, 0);
    shown_.clear();
}

}  // namespace varnok
