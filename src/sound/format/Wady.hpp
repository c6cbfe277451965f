#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace varnok {

// WADY: the engine's compressed container for 16-bit PCM. A 48-byte header,
// then compressed data in one of two codecs. Nothing in the header says which
// codec applies; the archive an object comes from does (effects use the ramp
// codec, music and animation sound tracks the delta codec).

// The PCM format record at offset 32, handed to the audio device unchanged.
struct PcmFormat {
    std::uint16_t formatTag = 1, channels = 1;
    std::uint32_t samplesPerSecond = 0, averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 2, bitsPerSample = 16;
};

struct WadyHeader {
    std::uint8_t deltaScale = 0;      // offset 5, delta codec
    std::uint16_t channels = 1;       // offset 6, delta codec and streamer
    std::uint32_t sampleRate = 0;     // offset 8, frames per second
    std::uint32_t dataLength = 0;     // offset 12, compressed bytes after the header
    std::uint32_t frameCount = 0;     // offset 16
    std::uint32_t decodedLength = 0;  // offset 20, bytes of decoded samples
    std::uint32_t loopStart = 0;      // offset 24, loop point within the compressed data
    std::int16_t loopPredictorLeft = 0, loopPredictorRight = 0;  // offsets 28, 30
    PcmFormat format;  // offset 32; the ramp codec's channel count
};

constexpr std::size_t kWadyHeaderSize = 48;

// Whole-object decoding allocates the header's decoded length before it
// looks at the data. A header asking for more than this (about 25 minutes of
// 44,100 Hz stereo) is taken for damage rather than allocated.
constexpr std::uint32_t kMaxWadyDecodedLength = 256u << 20;

// nullopt unless `bytes` holds at least the 48 header bytes and starts "WADY".
std::optional<WadyHeader> ReadWadyHeader(std::span<const std::uint8_t> bytes);

// Whole-object decoders: decodedLength / 2 samples (interleaved left, right
// for two channels), zero where the data ran out. nullopt when the object is
// not WADY or its decoded length is above kMaxWadyDecodedLength. They never
// read past the object nor write past the decoded length.
std::optional<std::vector<std::int16_t>> DecodeWadyRamp(std::span<const std::uint8_t> object);
// Decodes the header's frame count from offset 48 with both predictors at 0;
// while `silent` every sample is 0.
std::optional<std::vector<std::int16_t>> DecodeWadyDelta(std::span<const std::uint8_t> object,
                                                         bool silent = false);

// Streaming delta decoding with predictors carried between calls (the music
// streamer decodes one second at a time).
struct DeltaPredictors {
    std::int16_t left = 0, right = 0;
};

// Decodes whole frames from `bytes` (channels 1, anything else = 2
// interleaved), at most out.size() / channels frames. While `silent` the
// output is 0 but the predictors still move. Returns the number of samples
// written.
std::size_t DecodeDeltaFrames(std::span<const std::uint8_t> bytes, unsigned channels,
                              std::uint8_t scale, DeltaPredictors& predictors, bool silent,
                              std::span<std::int16_t> out);

// The codecs' tables, shared with the encoders.
namespace wady_detail {
constexpr std::array<std::int16_t, 64> kDeltaBase = {
    0,   2,   4,   6,   8,   10,  12,  15,  18,  21,  24,  28,  32,  36,  40,  44,
    49,  54,  59,  64,  70,  76,  82,  88,  95,  102, 109, 116, 124, 132, 140, 148,
    160, 170, 180, 190, 200, 210, 220, 230, 240, 255, 270, 285, 300, 320, 340, 360,
    380, 400, 425, 450, 475, 500, 525, 550, 580, 610, 650, 700, 750, 800, 900, 1000};
constexpr std::array<std::int16_t, 32> kRampBase = {
    0,   4,   8,   12,  19,  24,  30,   38,   47,   59,   74,   92,   115,  144,  180,  225,
    281, 352, 440, 550, 687, 859, 1073, 1342, 1678, 2097, 2621, 3277, 4096, 5120, 6400, 8000};
template <std::size_t N>
constexpr std::array<std::int16_t, 2 * N> UpThenDown(const std::array<std::int16_t, N>& base) {
    std::array<std::int16_t, 2 * N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        table[i] = base[i];
        table[N + i] = static_cast<std::int16_t>(-base[i]);
    }
    return table;
}
}  // namespace wady_detail

// Delta codec: codes 0 to 63 step up by a base value, 64 to 127 down by base
// value (code - 64); the step is multiplied by the header's scale.
inline constexpr std::array<std::int16_t, 128> kWadyDeltaTable =
    wady_detail::UpThenDown(wady_detail::kDeltaBase);
// Ramp codec step codes: 0 to 31 up, 32 to 63 down by base value (code - 32).
inline constexpr std::array<std::int16_t, 64> kWadyRampTable =
    wady_detail::UpThenDown(wady_detail::kRampBase);
// The sample counts of the eight two-byte ramp codes.
inline constexpr std::array<std::uint16_t, 8> kWadyRampLengths = {3, 4, 5, 6, 8, 16, 32, 256};
// A ramp block's running value falls to 0 when exactly this many codes remain.
constexpr std::int32_t kWadyRampResetDistance = 300;

}  // namespace varnok
