#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sound/format/PcmSound.hpp"

namespace varnok {

// Ogg Vorbis at variable bit rate: `quality` from -0.1 to 1 (0.4 is about
// 128 kbit/s for stereo). nullopt when libvorbisenc refuses the format.
std::optional<std::vector<std::uint8_t>> EncodeVorbis(const PcmSound& sound, float quality = 0.4f);

}  // namespace varnok
