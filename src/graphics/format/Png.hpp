#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// Encodes a BGR surface as an 8-bit RGB PNG.
std::vector<std::uint8_t> EncodePng(const Surface& surface);

// Decodes a PNG of any colour type into `target` as BGR: palettes and grey
// are expanded, alpha is dropped, 16-bit samples are reduced to 8 bits. A PNG
// that libpng rejects, or one larger than kMaxPictureSide either way, fails
// with a reason in `error` and leaves `target` as it was.
bool DecodePng(std::span<const std::uint8_t> png, Surface& target, std::string* error);

}  // namespace varnok
