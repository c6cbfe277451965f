#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/format/PackedPicture.hpp"

// Decodes the input as a packed picture. What decodes must have the header's
// size; small pictures are also encoded again, which must give them back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> entry(data, size);
    // Headers asking for hundreds of megabytes are legal but only slow the
    // search down; the size checks have unit tests.
    if (const auto header = varnok::ReadPackedPictureHeader(entry, nullptr)) {
        const std::uint64_t pixels = std::uint64_t(header->width) * std::uint64_t(header->height);
        if (pixels * std::max<std::uint64_t>(header->bytesPerPixel, 3) > (16u << 20) ||
            header->intermediateSize > (16u << 20))
            return 0;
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
    if (picture.ByteSize() <= 3 * 4096) {
        varnok::Surface again;
        if (!varnok::DecodePackedPicture(varnok::EncodePackedPicture(picture), again, &error) ||
            !std::equal(again.Bytes().begin(), again.Bytes().end(), picture.Bytes().begin(),
                        picture.Bytes().end()))
            __builtin_trap();
    }
    return 0;
}
