#pragma once

#include "core/Surface.hpp"

namespace varnok {

// The half-size animation frames doubled: `target` becomes twice the size of
// `source`. With `smooth`, even columns and rows are the source pixels and
// the odd ones the mean of their two neighbours, (a >> 1) + (b >> 1) per
// byte; the last column repeats the one before it and the last two rows the
// two before them. Without, each pixel becomes a 2 x 2 block.
void ScaleTwice(const Surface& source, Surface& target, bool smooth);

}  // namespace varnok
