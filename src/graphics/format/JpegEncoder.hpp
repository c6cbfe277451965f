#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Surface.hpp"

namespace varnok {

// Encodes a BGR surface as a baseline JPEG (4:2:0 chroma) at `quality`
// (1 to 100), as the tools make animation frames and JPEG entries. An empty
// picture, one larger than kMaxPictureSide either way or a failure of the
// library gives an empty vector and a reason in `error`.
std::vector<std::uint8_t> EncodeJpegPicture(const Surface& picture, int quality,
                                            std::string* error);

}  // namespace varnok
