#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnok {

// What the engine did with a sound slot, as the headless backend records it
// for tests. Real devices ignore these notes.
struct SoundCall {
    enum class Kind : std::uint8_t {
        Started,       // `name` started in `slot`: `bytes` of samples, `loop`, at `volume`
        Released,      // the slot was emptied (only when it held a sound)
        Volume,        // the slot's volume changed to `volume`
        MasterVolume,  // the master volume changed to `volume`
    };
    Kind kind = Kind::Started;
    int slot = -1;
    std::string name;  // Shift-JIS, as the engine looked it up
    std::size_t bytes = 0;
    bool loop = false;
    std::int32_t volume = 0;
    std::uint64_t atMs = 0;  // the platform's clock when it happened
};

// An open sound output device. It pulls stereo samples from the source it was
// opened with, on its own thread or (headless) as the clock moves, under its
// lock; whoever changes the source's state holds the same lock meanwhile.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Frames per second the source is pulled at.
    virtual std::uint32_t Rate() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void Record(const SoundCall& call) {}
};

// Holds the device's lock for its lifetime.
class AudioLock {
  public:
    explicit AudioLock(AudioDevice& device) : device_(device) { device_.Lock(); }
    ~AudioLock() { device_.Unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

  private:
    AudioDevice& device_;
};

}  // namespace varnok
