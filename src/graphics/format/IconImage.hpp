#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CursorImage.hpp"

namespace varnok {

// Reads a Windows icon (ICO) or cursor (CUR) file: the largest of its
// pictures, stored as a bitmap (32-bit with alpha, 24-bit, or 8, 4 or 1 bits
// with a palette, each with its AND mask) or as a PNG. A cursor takes the
// hotspot its directory gives, an icon the centre. Pixels the AND mask would
// show the screen inverted through become opaque black, as RGBA cannot
// invert. Anything damaged or of another kind is refused with a reason.
std::optional<CursorImage> ReadCursorImage(std::span<const std::uint8_t> file, std::string* error);

// A cursor file holding `image` as one 32-bit bitmap with its AND mask;
// nullopt (with `error`) when the picture is empty, larger than
// kMaxCursorSide, has the wrong number of bytes or a hotspot outside it.
std::optional<std::vector<std::uint8_t>> EncodeCursorImage(const CursorImage& image,
                                                           std::string* error);

}  // namespace varnok
