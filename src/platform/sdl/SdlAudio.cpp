#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>

#include <cstdio>
#include <span>

#include "platform/AudioSource.hpp"

namespace varnok {

namespace {

// About 21 ms at 48 kHz: short enough that a new voice starts at once, long
// enough not to underrun on a busy machine.
constexpr Uint16 kBlockFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioSource& source,
                                                     std::uint32_t preferredRate) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(source));
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(preferredRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBlockFrames;
    wanted.callback = [](void* self, Uint8* stream, int length) { Pull(self, stream, length); };
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // Only the rate may differ: SDL converts anything else to what we mix.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        std::fprintf(stderr, "varnok: no sound: %s\n", SDL_GetError());
        return nullptr;
    }
    device->id_ = id;
    device->rate_ = obtained.freq > 0 ? static_cast<std::uint32_t>(obtained.freq) : preferredRate;
    source.SetOutputRate(device->rate_);
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
}

void SdlAudioDevice::Lock() {
    SDL_LockAudioDevice(id_);
}

void SdlAudioDevice::Unlock() {
    SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::Pull(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const std::size_t samples = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    const std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream), samples);
    device.source_.Mix(out, samples / 2);
}

}  // namespace varnok
