#include "graphics/format/JpegPicture.hpp"

#include <turbojpeg.h>

#include <utility>

#include "graphics/format/PictureLimits.hpp"

namespace varnok {

namespace {

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool DecodeJpegPicture(std::span<const std::uint8_t> jpeg, Surface& target, std::string* error) {
    JpegDecoder decoder;
    return decoder.Decode(jpeg, target, error);
}

JpegDecoder::JpegDecoder() = default;

JpegDecoder::~JpegDecoder() {
    if (handle_) tjDestroy(handle_);
}

bool JpegDecoder::Decode(std::span<const std::uint8_t> jpeg, Surface& target, std::string* error) {
    if (jpeg.empty()) return Fail(error, "the JPEG data is empty");
    // The decoder is made with the first picture: many runs show none.
    if (!handle_) handle_ = tjInitDecompress();
    if (!handle_) return Fail(error, "the JPEG library cannot start a decoder");
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // A warning here (the stream ending early, say) still gives the size;
    // whether the rest can be decoded is up to the decoder below.
    if (tjDecompressHeader3(handle_, jpeg.data(), size, &width, &height, &subsampling,
                            &colourspace) != 0 &&
        tjGetErrorCode(handle_) != TJERR_WARNING)
        return Fail(error, std::string("the JPEG header is damaged: ") + tjGetErrorStr2(handle_));
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return Fail(error, "the JPEG size " + std::to_string(width) + " x " +
                               std::to_string(height) + " is outside 1 x 1 to " +
                               std::to_string(kMaxPictureSide) + " x " +
                               std::to_string(kMaxPictureSide));

    // Decoded aside and swapped in, so that a failure leaves the target alone.
    if (scratch_.Width() != width || scratch_.Height() != height) scratch_.Resize(width, height);
    // Progressive streams with absurd scan counts are refused rather than
    // decoded for minutes.
    const int result =
        tjDecompress2(handle_, jpeg.data(), size, scratch_.Bytes().data(), width,
                      static_cast<int>(scratch_.Stride()), height, TJPF_BGR, TJFLAG_LIMITSCANS);
    if (result != 0 && tjGetErrorCode(handle_) != TJERR_WARNING)
        return Fail(error, std::string("the JPEG data is damaged: ") + tjGetErrorStr2(handle_));
    std::swap(scratch_, target);
    return true;
}

}  // namespace varnok
