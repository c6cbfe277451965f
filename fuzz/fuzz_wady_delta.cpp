#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"

namespace {

// Each run decodes at most this much, so that the fuzzer keeps over a
// thousand runs a second: longer sounds are legal but decode the same way,
// and the decoders' own limit has unit tests.
constexpr std::size_t kMaxInputBytes = 64 << 10;
constexpr std::uint32_t kMaxDecodedBytes = 256 << 10;
// The encoder tries some sixty scales on the whole sound: only this many
// samples are encoded again, which is enough for every code and the loop.
constexpr std::size_t kMaxReencodedSamples = 64;

}  // namespace

// Decodes the input as a delta-codec WADY object, whole and again in pieces
// as the music streamer does (piece sizes taken from the data): both must
// agree. Small results are encoded again, and our own object must decode to
// what the encoder said.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::span<const std::uint8_t> object(data, size);
    const auto header = varnok::ReadWadyHeader(object);
    if (header && header->decodedLength > kMaxDecodedBytes) return 0;
    const auto samples = varnok::DecodeWadyDelta(object);
    if (!header) {
        if (samples) __builtin_trap();
        return 0;
    }
    if (!samples || samples->size() != header->decodedLength / 2) __builtin_trap();

    const unsigned channels = header->channels == 1 ? 1 : 2;
    const auto codes = object.subspan(varnok::kWadyHeaderSize);
    const std::size_t frames = std::min<std::size_t>(
        {header->frameCount, codes.size() / channels, samples->size() / channels});
    std::vector<std::int16_t> streamed(frames * channels, 0x5555);
    varnok::DeltaPredictors predictors;
    std::size_t at = 0;
    while (at < streamed.size()) {
        const std::size_t piece =
            std::min<std::size_t>((codes[at] % 7 + 1) * channels, streamed.size() - at);
        // The input may run on past the piece's room; only the room is filled.
        const std::size_t written =
            varnok::DecodeDeltaFrames(codes.subspan(at), channels, header->deltaScale, predictors,
                                      false, std::span(streamed).subspan(at, piece));
        if (written != piece) __builtin_trap();
        at += written;
    }
    if (!std::equal(streamed.begin(), streamed.end(), samples->begin())) __builtin_trap();
    if (!std::all_of(samples->begin() + streamed.size(), samples->end(),
                     [](std::int16_t s) { return s == 0; }))
        __builtin_trap();

    if (samples->size() <= kMaxReencodedSamples) {
        varnok::PcmSound sound{
            static_cast<std::uint16_t>(channels), 22050,
            std::vector<std::int16_t>(samples->begin(), samples->begin() + streamed.size())};
        const auto encoding =
            varnok::EncodeWadyDelta(sound, static_cast<std::uint32_t>(frames / 2));
        if (!encoding || varnok::DecodeWadyDelta(encoding->object) != encoding->decoded)
            __builtin_trap();
    }
    return 0;
}
