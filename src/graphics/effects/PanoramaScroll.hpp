#pragma once

#include <string_view>

#include "core/Surface.hpp"
#include "graphics/effects/EffectParts.hpp"

namespace varnok {

// scroll: an 800 x 600 window panned across a larger picture, upwards from
// its bottom (direction 0), rightwards from its left edge (1), downwards from
// its top (2) or leftwards from its right edge (3), one pixel per frame of
// the given period, after the transition of the given kind to its start. A
// click ends it at its end position. Scene and sprites stay; the panorama
// stays on the screen until the next scene change.
class PanoramaScroll {
  public:
    explicit PanoramaScroll(const EffectParts& parts) : parts_(parts) {}
    void Command(std::string_view argument);

  private:
    void WindowAt(int t, int direction, Surface& target) const;

    EffectParts parts_;
    Surface picture_;
};

}  // namespace varnok
