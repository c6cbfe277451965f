#pragma once

#include <string_view>

#include "graphics/effects/EffectParts.hpp"

namespace varnok {

// efxanim: full-screen pictures named base + "_" + a three-digit frame number
// (image in the left 800 columns, mask in the right 800) blended one after
// the other over the screen. The argument is the base name, the frame
// period in ms (default 50) and the frame numbers, by default 0 to 99; the
// list ends at its first empty field, and a frame that cannot be loaded ends
// the animation.
void PlayOverlayAnimation(const EffectParts& parts, std::string_view argument);

}  // namespace varnok
