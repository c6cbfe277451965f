#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/FixedText.hpp"
#include "platform/AudioDevice.hpp"
#include "sound/Mixer.hpp"

namespace varnok {

class Platform;

// The eight sound slots as the engine uses them: the mixer, the device that
// plays it, and what each slot was last given. Every change takes the
// device's lock; freed sample memory is released after the lock is let go.
// Without an open device every operation does nothing.
class SoundSlots {
  public:
    static constexpr std::uint32_t kPreferredRate = 48000;

    // Opens the sound device; false when there is none.
    bool Open(Platform& platform);
    bool IsOpen() const { return device_ != nullptr; }

    // Empties the slot, then fills it with `samples` of `layout`, sets its
    // volume and starts it at position 0, once or looping. A layout the mixer
    // cannot play (no rate, or not 1 or 2 channels, or no samples) leaves the
    // slot empty and returns false.
    bool Start(int slot, std::string_view name, PcmLayout layout, std::vector<std::int16_t> samples,
               bool loop, std::int32_t volume);
    // Rewrites part of a slot's buffer while it plays (the streamed ring).
    void Write(int slot, std::size_t byteOffset, std::span<const std::int16_t> samples);
    void Release(int slot);

    bool Holds(int slot) const;
    bool IsPlaying(int slot) const;
    bool Loops(int slot) const;
    std::size_t PositionBytes(int slot) const;
    // The name the slot was started with; empty when it holds nothing.
    std::string_view Name(int slot) const;

    void SetVolume(int slot, std::int32_t hundredthsOfDecibel);
    void SetMasterVolume(std::int32_t hundredthsOfDecibel);

    // For tests and the benchmark: the mixer itself.
    const Mixer& mixer() const { return mixer_; }

  private:
    bool Valid(int slot) const { return slot >= 0 && slot < kSoundSlotCount; }

    // Declared before the device so that the device, which pulls from it,
    // closes first.
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::array<FixedText<32>, kSoundSlotCount> names_;
};

}  // namespace varnok
