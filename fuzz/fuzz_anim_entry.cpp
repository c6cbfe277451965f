#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/format/AnimationEntry.hpp"
#include "support/JpegArea.hpp"

namespace {

// Each run decodes at most this much, so that the fuzzer keeps over a
// thousand runs a second: a frame's few bytes of JPEG header can ask for a
// picture of 16384 x 16384, which decodes (from nothing) the same way, only
// slowly; such frames are passed over.
constexpr std::size_t kMaxInputBytes = 64 << 10;
constexpr std::uint64_t kMaxFramePixels = 256 * 256;
constexpr std::size_t kMaxDecodedFrames = 8;

}  // namespace

// Reads the input as an animation entry. What reads must have its frames and
// sound inside the entry, decode (or refuse) every frame, and come back the
// same from the writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::span<const std::uint8_t> entry(data, size);
    std::string error;
    const auto animation = varnok::ReadAnimationEntry(entry, &error);
    if (!animation) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    varnok::JpegDecoder decoder;
    varnok::Surface frame;
    for (std::size_t i = 0; i < animation->frames.size() && i < kMaxDecodedFrames; ++i) {
        const auto bytes = varnok::AnimationFrameData(entry, animation->frames[i]);
        if (bytes.size() != animation->frames[i].size) __builtin_trap();
        if (varnok::fuzz::JpegDeclaredPixels(bytes) > kMaxFramePixels) continue;
        error.clear();
        if (!varnok::DecodeAnimationFrame(entry, *animation, i, decoder, frame, &error) &&
            error.empty())
            __builtin_trap();
    }
    const auto source = varnok::UnpackAnimationEntry(entry, &error);
    if (!source) __builtin_trap();
    const auto again = varnok::EncodeAnimationEntry(*source, &error);
    if (!again || varnok::UnpackAnimationEntry(*again, &error) != source) __builtin_trap();
    return 0;
}
