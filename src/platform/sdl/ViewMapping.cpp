/*
 * Fits the logical view into the output area and converts positions between the two. Viewport() is
 * worked out afresh from the public fields on each call, and the other three methods start from
 * its result, so a changed field takes effect at once. ToOutput() leads from logical coordinates
 * to pixels, ToScreen() from window points back to the game screen.
 */
#include "platform/sdl/ViewMapping.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace varnok {

namespace {

// floor(value * numerator / denominator) for non-negative operands, without
// overflow for any window size.
int ScaleDown(int value, int numerator, int denominator) {
    return static_cast<int>(static_cast<std::int64_t>(value) * numerator / denominator);
}

}  // namespace

Rect ViewMapping::Viewport() const {
    const int logicalWidth = LogicalWidth();
    const int logicalHeight = LogicalHeight();
    const int outWidth = std::max(output.width, 0);
    const int outHeight = std::max(output.height, 0);
    if (outWidth == 0 || outHeight == 0) return {};

    int width = 0, height = 0;
    // The smaller quotient is the largest whole scale at which both sides fit: 1920 x 1080 with an
    // 800 x 624 view gives min(2, 1) = 1, placed at (560, 228).
    const int wholeScale = std::min(outWidth / logicalWidth, outHeight / logicalHeight);
    if (integerScaling && wholeScale >= 1) {
        width = logicalWidth * wholeScale;
        height = logicalHeight * wholeScale;
    } else if (static_cast<std::int64_t>(outWidth) * logicalHeight <=
               static_cast<std::int64_t>(outHeight) * logicalWidth) {
        // Relatively narrower than the view: full width, margins above and below.
        width = outWidth;
        // Computes twice the height so that the halving below can round: width 1001 for an 800 x
        // 600 view gives 1501, then 751 (exactly 750.75).
        height = ScaleDown(outWidth, 2 * logicalHeight, logicalWidth);
        height = (height + 1) / 2;  // rounded to the nearest pixel
    } else {
        height = outHeight;
        width = ScaleDown(outHeight, 2 * logicalWidth, logicalHeight);
        width = (width + 1) / 2;
    }
    return {(outWidth - width) / 2, (outHeight - height) / 2, width, height};
}

Rect ViewMapping::ToOutput(Rect logical) const {
    const Rect view = Viewport();
    const int logicalHeight = LogicalHeight();
    // Both edges are scaled, not the width, so a shared edge lands on the same pixel. At 1000
    // pixels for 800, column 1 covers 1..2 and column 3 covers 3..5.
    const int left = view.x + ScaleDown(logical.x, view.width, LogicalWidth());
    const int right = view.x + ScaleDown(logical.x + logical.width, view.width, LogicalWidth());
    const int top = view.y + ScaleDown(logical.y, view.height, logicalHeight);
    const int bottom = view.y + ScaleDown(logical.y + logical.height, view.height, logicalHeight);
    return {left, top, right - left, bottom - top};
}

bool ViewMapping::IsWholeScale() const {
    const Rect view = Viewport();
    // An empty view would pass the remainder tests below, since 0 % n is 0.
    if (view.width == 0 || view.height == 0) return false;
    return view.width % LogicalWidth() == 0 && view.height % LogicalHeight() == 0 &&
           view.width / LogicalWidth() == view.height / LogicalHeight();
}

Point ViewMapping::ToScreen(Point windowPoint) const {
    const Rect view = Viewport();
    const int logicalHeight = LogicalHeight();
    if (window.width <= 0 || window.height <= 0 || view.width == 0 || view.height == 0)
        return {0, -stripHeight};

    // The centre of the window point in output pixels, then in the view.
    const double pixelX = (windowPoint.x + 0.5) * output.width / window.width;
    const double pixelY = (windowPoint.y + 0.5) * output.height / window.height;
    const double logicalX = std::floor((pixelX - view.x) * LogicalWidth() / view.width);
    const double logicalY = std::floor((pixelY - view.y) * logicalHeight / view.height);

    // A side panel's points are its own; the game sees the nearest edge.
    const double bottom = kScreenHeight + stripHeight - 1.0;
    // Clamped while still a double, so a far-off point cannot overflow the int conversion.
    const int x = static_cast<int>(std::clamp(logicalX, 0.0, kScreenWidth - 1.0));
    const int y = static_cast<int>(std::clamp(logicalY, 0.0, bottom));
    return {x, y - stripHeight};
}

}  // namespace varnok
