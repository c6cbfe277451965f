#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"

namespace {

// Each run decodes at most this much, so that the fuzzer keeps over a
// thousand runs a second: longer sounds are legal but decode the same way,
// and the decoders' own limit has unit tests.
constexpr std::size_t kMaxInputBytes = 64 << 10;
constexpr std::uint32_t kMaxDecodedBytes = 256 << 10;

}  // namespace

// Decodes the input as a ramp-codec WADY object: it must decode to exactly
// the header's decoded length whatever the data holds. Small results are
// encoded again, and our own object must decode to what the encoder said.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::span<const std::uint8_t> object(data, size);
    const auto header = varnok::ReadWadyHeader(object);
    if (header && header->decodedLength > kMaxDecodedBytes) return 0;
    const auto samples = varnok::DecodeWadyRamp(object);
    if (!header) {
        if (samples) __builtin_trap();
        return 0;
    }
    if (!samples || samples->size() != header->decodedLength / 2) __builtin_trap();

    if (samples->size() <= 4096) {
        varnok::PcmSound sound;
        sound.channels = header->format.channels == 1 ? 1 : 2;
        sound.sampleRate = 22050;
        sound.samples.assign(samples->begin(),
                             samples->begin() + samples->size() / sound.channels * sound.channels);
        const auto encoding = varnok::EncodeWadyRamp(sound);
        if (!encoding || varnok::DecodeWadyRamp(encoding->object) != encoding->decoded)
            __builtin_trap();
    }
    return 0;
}
