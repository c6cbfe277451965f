#pragma once

#include <cstdint>
#include <memory>

#include "platform/AudioDevice.hpp"

namespace varnok {

class AudioSource;

// One SDL audio device playing 16-bit stereo. SDL's callback mixes the next
// block from the source; SDL holds the device's lock around the callback, and
// Lock takes that same lock.
class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the default output at `preferredRate` or the rate SDL offers
    // instead, tells the source that rate and starts playing. nullptr when SDL
    // has no device (SDL's audio must have been started).
    static std::unique_ptr<SdlAudioDevice> Open(AudioSource& source, std::uint32_t preferredRate);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::uint32_t Rate() const override { return rate_; }
    void Lock() override;
    void Unlock() override;

  private:
    explicit SdlAudioDevice(AudioSource& source) : source_(source) {}
    static void Pull(void* self, std::uint8_t* stream, int length);

    AudioSource& source_;
    std::uint32_t id_ = 0;
    std::uint32_t rate_ = 0;
};

}  // namespace varnok
