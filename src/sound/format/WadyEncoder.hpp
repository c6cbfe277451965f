#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sound/format/PcmSound.hpp"
#include "sound/format/Wady.hpp"

namespace varnok {

// Writes WADY objects: the header and both codecs' encoders. Both codecs are
// lossy; each encoder simulates the decoder while it chooses codes, so the
// samples it reports are exactly what the decoder will produce.

struct WadyEncoding {
    std::vector<std::uint8_t> object;   // header and compressed data
    std::vector<std::int16_t> decoded;  // what decoding `object` gives
    double snrDb = 0;                   // signal-to-noise ratio of `decoded`; +inf when exact
    std::uint8_t deltaScale = 0;        // the scale the delta encoder chose
};

// A header for `channels` and `sampleRate` with its PCM format record filled
// in; the caller sets the lengths, the scale and the loop point.
WadyHeader MakeWadyHeader(std::uint16_t channels, std::uint32_t sampleRate);
std::array<std::uint8_t, kWadyHeaderSize> WriteWadyHeader(const WadyHeader& header);

struct RampEncoderOptions {
    // A ramp is taken when none of its samples is further from the input
    // than this, or than the best one-byte code would be from the first.
    // 0 chooses it for each channel from its level: a 64th of its RMS value
    // (which aims at about 40 dB), from 2 to 64.
    int tolerance = 0;
};

// Encodes a sound effect with the ramp codec: at each point the longest ramp
// that stays within the tolerance, else the one-byte code that comes closest.
// Ramps pay off on slow and quiet sound (256 samples in two bytes); fast
// sound takes about a byte a sample.
// nullopt when the sound has other than one or two channels or is longer than
// the decoder accepts (kMaxWadyDecodedLength).
std::optional<WadyEncoding> EncodeWadyRamp(const PcmSound& sound,
                                           const RampEncoderOptions& options = {});

// Encodes music (or an animation sound track) with the delta codec, trying the
// scales and keeping the one with the best signal-to-noise ratio. The header's
// loop point is set to `loopFrame`: the streamer wraps there with the
// predictor values the decoder has at that frame. nullopt when the sound has
// other than one or two channels, is too long for the header's 32-bit
// lengths, or `loopFrame` is not a frame of the sound (0 is always allowed).
std::optional<WadyEncoding> EncodeWadyDelta(const PcmSound& sound, std::uint32_t loopFrame = 0);

// 10 log10(signal energy / error energy); +inf when the two are equal, -inf
// when the original is silent and the other is not.
double SignalToNoiseDb(std::span<const std::int16_t> original,
                       std::span<const std::int16_t> decoded);

}  // namespace varnok
