#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/format/PictureLimits.hpp"

namespace varnok {

// The engine's own lossless picture format: a 16-byte header and an LZ token
// stream, optionally followed by a run-length stage and a per-channel delta
// stage (decoded in that order: LZ, run-length, delta).

inline constexpr std::size_t kPackedHeaderSize = 16;
inline constexpr std::uint8_t kPackedRunLengthStage = 0x40;
inline constexpr std::uint8_t kPackedDeltaStage = 0x80;

struct PackedPictureHeader {
    std::uint8_t flags = 0;
    std::uint8_t bytesPerPixel = 0;      // sizes the unpacked buffer only
    std::uint32_t packedSize = 0;        // bytes of token data after the header
    std::uint32_t intermediateSize = 0;  // the LZ stage's output with the run-length stage
    int width = 0;
    int height = 0;
};

// The header alone; nullopt (with `error`) when the entry is shorter than it.
std::optional<PackedPictureHeader> ReadPackedPictureHeader(std::span<const std::uint8_t> entry,
                                                           std::string* error);

// Decodes one packed picture into `target`, which takes the picture's size.
// The decoder stays inside the header's token data and its own buffers: token
// data that is cut short, a copy from before the start or past the end of the
// buffer, a size above kMaxPictureSide or a size the token data could never
// produce fails with a reason in `error`, and `target` keeps what it held.
bool DecodePackedPicture(std::span<const std::uint8_t> entry, Surface& target, std::string* error);

// Encodes a picture with the combination of stages that gives the smallest
// entry. A picture larger than kMaxPictureSide either way gives an empty
// vector.
std::vector<std::uint8_t> EncodePackedPicture(const Surface& picture);

}  // namespace varnok
