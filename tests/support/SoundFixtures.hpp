#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace varnok::test {

using Bytes = std::vector<std::uint8_t>;

// A mono effect for the ramp codec: `frames` samples that hold `level`, made
// of one-byte step codes that add nothing (the running value falls to 0 for
// the last 300 codes, as the codec does).
Bytes ConstantRampEffect(std::uint32_t rate, std::uint32_t frames, std::int16_t level = 1000);

// A streamed music track for the delta codec: the header and `data` as its
// compressed bytes (one byte per sample), with the loop point and the
// predictor values the stream takes there.
Bytes DeltaTrack(std::uint16_t channels, std::uint32_t rate, std::uint8_t scale, const Bytes& data,
                 std::uint32_t loopStart = 0, std::int16_t loopLeft = 0,
                 std::int16_t loopRight = 0);

// An Ogg Vorbis stream of the given 16-bit samples (interleaved for two
// channels), made with libvorbisenc.
Bytes EncodeOggVorbis(std::uint16_t channels, std::uint32_t rate,
                      std::span<const std::int16_t> samples);

// A sine of `frequency` Hz at `amplitude`, `frames` frames long, the same in
// every channel.
std::vector<std::int16_t> Sine(std::uint16_t channels, std::uint32_t rate, double frequency,
                               std::uint32_t frames, double amplitude = 12000);

}  // namespace varnok::test
