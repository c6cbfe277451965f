#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/Surface.hpp"

namespace varnok {

// Decodes a JPEG held in memory into `target`, which takes its size. A JPEG
// the library cannot decode (or cannot turn into BGR, such as CMYK), or one
// larger than kMaxPictureSide either way, fails with a reason in `error` and
// leaves `target` as it was. Warnings the library recovers from (stray bytes,
// a stream that ends early) keep the picture it produced.
bool DecodeJpegPicture(std::span<const std::uint8_t> jpeg, Surface& target, std::string* error);

// A JPEG stream starts with the start-of-image marker and another marker.
bool LooksLikeJpeg(std::span<const std::uint8_t> data);

}  // namespace varnok
