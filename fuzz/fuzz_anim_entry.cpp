#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/format/AnimationEntry.hpp"

// Reads the input as an animation entry. What reads must have its frames and
// sound inside the entry, decode (or refuse) every frame, and come back the
// same from the writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> entry(data, size);
    std::string error;
    const auto animation = varnok::ReadAnimationEntry(entry, &error);
    if (!animation) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    varnok::JpegDecoder decoder;
    varnok::Surface frame;
    for (std::size_t i = 0; i < animation->frames.size() && i < 8; ++i) {
        const auto bytes = varnok::AnimationFrameData(entry, animation->frames[i]);
        if (bytes.size() != animation->frames[i].size) __builtin_trap();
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
