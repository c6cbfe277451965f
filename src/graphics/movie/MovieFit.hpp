#pragma once

#include "core/Surface.hpp"

namespace varnok {

// The part of the screen a movie frame fills: as large as fits with the shape
// it is meant to be shown in (its pixel aspect applied) kept, centred, black
// bars on the two other sides. A pixel aspect that is unknown (0) or absurd
// (beyond 1:16 either way) counts as square pixels.
Rect FitMovieFrame(Size frame, int pixelAspectNum, int pixelAspectDen, Size screen);

}  // namespace varnok
