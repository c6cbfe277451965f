#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// The most pixels a PNG row or column may have here: libpng refuses wider or
// taller images unless told otherwise, and no picture of the engine comes
// near it.
inline constexpr int kMaxPngSide = 1000000;

// Encodes a BGR surface as an 8-bit RGB PNG. A PNG holds at least one pixel
// each way: a surface with no width or height, one wider or taller than
// kMaxPngSide, or a failure inside libpng gives an empty vector with the
// reason in `error`. Nothing is printed.
std::vector<std::uint8_t> EncodePng(const Surface& surface, std::string* error = nullptr);

// Decodes a PNG of any colour type into `target` as BGR: palettes and grey
// are expanded, alpha is dropped, 16-bit samples are reduced to 8 bits. A PNG
// that libpng rejects, or one larger than kMaxPictureSide either way, fails
// with a reason in `error` and leaves `target` as it was.
bool DecodePng(std::span<const std::uint8_t> png, Surface& target, std::string* error);

}  // namespace varnok
