/*
 * Computes where a movie frame goes on the screen, using 64-bit integers throughout.
 */
#include "graphics/movie/MovieFit.hpp"

#include <algorithm>
#include <cstdint>

namespace varnok {

Rect FitMovieFrame(Size frame, int pixelAspectNum, int pixelAspectDen, Size screen) {
    if (frame.width <= 0 || frame.height <= 0 || screen.width <= 0 || screen.height <= 0)
        return {0, 0, screen.width, screen.height};
    std::int64_t num = pixelAspectNum, den = pixelAspectDen;
    if (num <= 0 || den <= 0 || num > 16 * den || den > 16 * num) num = den = 1;
    // The shown shape is (width * num) : (height * den).
    const std::int64_t shownWidth = frame.width * num, shownHeight = frame.height * den;
    int width = screen.width, height = screen.height;
    // Compares the two shapes by cross-multiplying. A 1920 x 1080 frame on 800 x 600 is the wider
    // one, so it keeps width 800 and gets height 450, at y = 75.
    if (shownWidth * screen.height > shownHeight * screen.width)
        height = static_cast<int>((screen.width * shownHeight * 2 + shownWidth) / (2 * shownWidth));
    else
        width =
            static_cast<int>((screen.height * shownWidth * 2 + shownHeight) / (2 * shownHeight));
    width = std::clamp(width, 1, screen.width);
    // A very flat frame, such as 4000 x 1, would round to height 0.
    height = std::clamp(height, 1, screen.height);
    return {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
}

}  // namespace varnok
