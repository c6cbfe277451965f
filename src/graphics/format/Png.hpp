#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// Encodes a BGR surface as an 8-bit RGB PNG.
std::vector<std::uint8_t> EncodePng(const Surface& surface);

}  // namespace varnok
