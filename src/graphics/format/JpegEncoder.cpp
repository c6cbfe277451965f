/*
 * Compresses a Surface to JPEG bytes with TurboJPEG; an empty vector stands for failure, with the
 * reason in error.
 */
#include "graphics/format/JpegEncoder.hpp"

#include <turbojpeg.h>

#include <algorithm>

#include "graphics/format/PictureLimits.hpp"

namespace varnok {

std::vector<std::uint8_t> EncodeJpegPicture(const Surface& picture, int quality,
                                            std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return std::vector<std::uint8_t>{};
    };
    if (picture.Width() <= 0 || picture.Height() <= 0) return fail("the picture is empty");
    if (picture.Width() > kMaxPictureSide || picture.Height() > kMaxPictureSide)
        return fail("the picture is larger than " + std::to_string(kMaxPictureSide) + " x " +
                    std::to_string(kMaxPictureSide));
    tjhandle handle = tjInitCompress();
    if (!handle) return fail("the JPEG library cannot start an encoder");
    // A null buffer of size 0 makes the library allocate one, which tjFree releases below.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // TJPF_BGR matches the byte order DecodeBmp writes. Quality is clamped, so 0 becomes 1 and 150
    // becomes 100.
    const int result = tjCompress2(handle, picture.Bytes().data(), picture.Width(),
                                   static_cast<int>(picture.Stride()), picture.Height(), TJPF_BGR,
                                   &jpeg, &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    std::vector<std::uint8_t> bytes;
    std::string reason;
    // The bytes and the error text belong to the library, so both are copied before the buffer and
    // the handle are released.
    if (result == 0)
        bytes.assign(jpeg, jpeg + size);
    else
        reason =
            std::string("the JPEG library cannot encode the picture: ") + tjGetErrorStr2(handle);
    tjFree(jpeg);
    tjDestroy(handle);
    if (bytes.empty()) return fail(reason);
    return bytes;
}

}  // namespace varnok
