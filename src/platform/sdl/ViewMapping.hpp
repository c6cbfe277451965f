#pragma once

#include "core/Surface.hpp"
#include "platform/Platform.hpp"

namespace varnok {

// Where the logical view (the toolbar strip, if any, above the 800 x 600
// screen) sits in a window of any size. Mouse positions arrive in window
// points; drawing happens in output pixels, which differ on HiDPI desktops.
// Plain arithmetic with no SDL in it, so that rendering and the mapping of
// mouse positions agree by construction and can be tested without a display.
struct ViewMapping {
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kToolbarStripHeight = 24;

    Size window;          // window size in points (mouse coordinates)
    Size output;          // drawable size in pixels
    int stripHeight = 0;  // kToolbarStripHeight in the windowed layout, else 0
    bool integerScaling = false;
    // A side panel right of the screen and below it (the developer panel):
    // the view grows by these while the screen keeps its place.
    int panelWidth = 0, panelHeight = 0;

    int LogicalWidth() const { return kScreenWidth + panelWidth; }
    int LogicalHeight() const { return kScreenHeight + stripHeight + panelHeight; }

    // The logical view in output pixels: aspect-correct, centred, with black
    // margins around it. With integer scaling the scale is the largest whole
    // number that fits; a window too small for scale 1 falls back to a
    // fractional fit so that the whole screen stays visible.
    Rect Viewport() const;

    // A rectangle in logical coordinates (y 0 is the top of the strip) in
    // output pixels. Neighbouring rectangles stay seamless.
    Rect ToOutput(Rect logical) const;

    // Whether one logical pixel covers a whole number of output pixels, in
    // which case the screen is scaled without filtering.
    bool IsWholeScale() const;

    // A window point in screen coordinates: x 0..799, y 0..599 on the game
    // screen and -stripHeight..-1 on the toolbar strip. Points in the margins
    // or outside the window are clamped to the nearest edge.
    Point ToScreen(Point windowPoint) const;
};

}  // namespace varnok
