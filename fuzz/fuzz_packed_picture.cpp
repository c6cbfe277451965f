#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/format/PackedPicture.hpp"

namespace {

// Each run decodes at most this much, so that the fuzzer keeps over a
// thousand runs a second: pictures and stage sizes asking for more are legal
// (the size checks have unit tests) but only slow the search down.
constexpr std::size_t kMaxInputBytes = 64 << 10;
constexpr std::uint64_t kMaxPixels = 256 * 256;
constexpr std::uint32_t kMaxIntermediateBytes = 256 << 10;
// Encoding costs as much as decoding a hundred small pictures, since the
// encoder's match tables have the same size for any picture: small pictures
// are encoded again, but only one in this many, picked by its pixels.
constexpr std::size_t kMaxReencodedBytes = 3 * 4096;
constexpr unsigned kReencodeOneIn = 4;

bool PickedForReencoding(const varnok::Surface& picture) {
    if (picture.ByteSize() > kMaxReencodedBytes) return false;
    unsigned sum = 0;
    for (const std::uint8_t byte : picture.Bytes())
        sum += byte;
    return sum % kReencodeOneIn == 0;
}

}  // namespace

// Decodes the input as a packed picture. What decodes must have the header's
// size; small pictures are also encoded again, which must give them back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::span<const std::uint8_t> entry(data, size);
    if (const auto header = varnok::ReadPackedPictureHeader(entry, nullptr)) {
        const std::uint64_t pixels = std::uint64_t(header->width) * std::uint64_t(header->height);
        if (pixels > kMaxPixels || header->intermediateSize > kMaxIntermediateBytes) return 0;
    }
    varnok::Surface picture(2, 2);
    std::string error;
    if (!varnok::DecodePackedPicture(entry, picture, &error)) {
        if (error.empty() || picture.Width() != 2) __builtin_trap();
        return 0;
    }
    if (picture.Width() != (data[12] | (data[13] << 8)) ||
        picture.Height() != (data[14] | (data[15] << 8)))
        __builtin_trap();
    if (PickedForReencoding(picture)) {
        varnok::Surface again;
        if (!varnok::DecodePackedPicture(varnok::EncodePackedPicture(picture), again, &error) ||
            !std::equal(again.Bytes().begin(), again.Bytes().end(), picture.Bytes().begin(),
                        picture.Bytes().end()))
            __builtin_trap();
    }
    return 0;
}
