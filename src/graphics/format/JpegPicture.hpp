#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/Surface.hpp"

namespace varnok {

// Decodes a JPEG held in memory into `target`, which takes its size. A JPEG
// the library cannot decode (or cannot turn into BGR, such as CMYK), or one
// larger than kMaxPictureSide either way, fails with a reason in `error` and
// leaves `target` as it was. Warnings the library recovers from (stray bytes,
// a stream that ends early) keep the picture it produced.
bool DecodeJpegPicture(std::span<const std::uint8_t> jpeg, Surface& target, std::string* error);

// The same with a decoder and a picture buffer kept from one picture to the
// next, so that loading a scene's pictures costs the decoding and little
// else: the decoder state is made once, with the first picture, and a
// picture of the size decoded last reuses its memory.
class JpegDecoder {
  public:
    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    bool Decode(std::span<const std::uint8_t> jpeg, Surface& target, std::string* error);

  private:
    void* handle_ = nullptr;
    Surface scratch_;
};

// A JPEG stream starts with the start-of-image marker and another marker.
bool LooksLikeJpeg(std::span<const std::uint8_t> data);

}  // namespace varnok
