#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/Surface.hpp"

namespace varnok {

// Decodes an uncompressed Windows bitmap ("BM" file): 24 or 32 bits per
// pixel, or 8 bits with a palette, bottom-up or top-down rows. Anything else
// and damaged data give nullopt with the reason in `error`.
std::optional<Surface> DecodeBmp(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// `picture` scaled (nearest pixel) to `width` x `height`.
Surface ScaledTo(const Surface& picture, int width, int height);

}  // namespace varnok
