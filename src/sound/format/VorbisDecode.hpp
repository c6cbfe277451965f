#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace varnok {

// An Ogg Vorbis entry decoded whole into 16-bit samples, as voices and
// whole-track music are played.
struct DecodedVorbis {
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;  // interleaved, already trimmed
};

// Buffers of at most this many bytes are played whole.
constexpr std::size_t kVorbisTrimThreshold = 30000;

// The length a decoded buffer of `pcm` is played with: trailing digital
// silence is cut in steps of 4 bytes, never below half of the buffer, and
// the last 4 bytes of a buffer above the threshold always go.
std::size_t TrimmedVorbisLength(std::span<const std::uint8_t> pcm);

// Decodes a whole Ogg Vorbis stream held in memory. The buffer is sized by the
// stream's total sample count; what the decoder does not fill stays silent and
// falls to the trim. nullopt when the data is not a Vorbis stream the engine
// can play: more than two channels, no length, or more than 256 MiB decoded.
std::optional<DecodedVorbis> DecodeVorbis(std::span<const std::uint8_t> bytes);

}  // namespace varnok
