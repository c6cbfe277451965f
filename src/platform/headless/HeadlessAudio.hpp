#pragma once

#include <cstdint>

#include "platform/AudioDevice.hpp"

namespace varnok {

class AudioSource;
class HeadlessPlatform;

// The headless sound device: it pulls its source by the virtual clock, so that
// a sound plays for exactly its length of virtual time. Everything headless
// happens on one thread, so its lock has nothing to exclude.
class HeadlessAudioDevice final : public AudioDevice {
  public:
    HeadlessAudioDevice(HeadlessPlatform& platform, AudioSource& source, std::uint32_t rate);
    ~HeadlessAudioDevice() override;

    std::uint32_t Rate() const override { return rate_; }
    void Lock() override {}
    void Unlock() override {}
    void Record(const SoundCall& call) override;

    // Pulls the frames that belong to the time up to `nowMs`.
    void CatchUp(std::uint64_t nowMs);

  private:
    HeadlessPlatform& platform_;
    AudioSource& source_;
    std::uint32_t rate_;
    std::uint64_t openedAtMs_;
    std::uint64_t framesPulled_ = 0;
};

}  // namespace varnok
