#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/format/JpegPicture.hpp"
#include "graphics/format/PictureLimits.hpp"
#include "support/JpegArea.hpp"

namespace {

// Each run decodes at most this much, so that the fuzzer keeps over a
// thousand runs a second: a few bytes of header can ask for a picture of
// 16384 x 16384, which decodes (from nothing) the same way, only slowly.
constexpr std::size_t kMaxInputBytes = 64 << 10;
constexpr std::uint64_t kMaxPixels = 256 * 256;

}  // namespace

// Decodes the input as a JPEG entry: a failure leaves the target alone, a
// success gives a picture within the size limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes ||
        varnok::fuzz::JpegDeclaredPixels(std::span(data, size)) > kMaxPixels)
        return 0;
    varnok::Surface picture(1, 1);
    std::string error;
    if (!varnok::DecodeJpegPicture(std::span<const std::uint8_t>(data, size), picture, &error)) {
        if (error.empty() || picture.Width() != 1) __builtin_trap();
        return 0;
    }
    if (picture.Width() < 1 || picture.Width() > varnok::kMaxPictureSide || picture.Height() < 1 ||
        picture.Height() > varnok::kMaxPictureSide)
        __builtin_trap();
    return 0;
}
