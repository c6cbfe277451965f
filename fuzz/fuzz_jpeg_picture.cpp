#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/format/JpegPicture.hpp"
#include "graphics/format/PictureLimits.hpp"

// Decodes the input as a JPEG entry: a failure leaves the target alone, a
// success gives a picture within the size limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
