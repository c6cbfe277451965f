#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace varnok {

// What a sound device plays: 16-bit stereo, pulled block by block on the
// device's thread (or, headless, as the clock moves) under the device's lock.
class AudioSource {
  public:
    virtual ~AudioSource() = default;

    // The device tells the rate it pulls at, once it is open.
    virtual void SetOutputRate(std::uint32_t rate) = 0;
    // Fills `frames` frames (at most stereoOut.size() / 2) of interleaved
    // stereo, overwriting `stereoOut`. Called on the device's thread: it must
    // neither block nor allocate.
    virtual void Mix(std::span<std::int16_t> stereoOut, std::size_t frames) = 0;
    // Moves on by `frames` frames exactly as Mix would, without making any
    // sound, for a device that nobody listens to.
    virtual void Advance(std::size_t frames) = 0;
};

}  // namespace varnok
