#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnok {

// 16-bit PCM in memory: what WAV files hold and what the WADY encoders take.
struct PcmSound {
    std::uint16_t channels = 1;  // 1 or 2
    std::uint32_t sampleRate = 0;
    std::vector<std::int16_t> samples;  // interleaved left, right for two channels

    std::size_t FrameCount() const { return channels == 0 ? 0 : samples.size() / channels; }
};

}  // namespace varnok
