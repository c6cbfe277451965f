// Built only with the SDL backend (VARNOK_HAVE_SDL comes with varnok_app).
#ifdef VARNOK_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/Diagnostics.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "resources/SettingsStore.hpp"
#include "sound/Mixer.hpp"
#include "text/FontconfigLocator.hpp"

namespace varnok {
namespace {

// SDL's dummy audio driver calls the device's callback in real time, so a
// looping slot moves on by itself once the device is open.
TEST(SdlAudio, TheDevicePullsTheMixerAtTheRateItReports) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings(diagnostics);
    std::unique_ptr<SdlPlatform> platform;
    std::string error;
    for (const char* driver : {"dummy", "offscreen"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        platform = SdlPlatform::Create({}, settings, std::make_unique<FontconfigLocator>(), &error);
        if (platform) break;
    }
    if (!platform) GTEST_SKIP() << "SDL cannot start off screen: " << error;

    Mixer mixer(1234);
    auto device = platform->OpenAudio(mixer, 48000);
    if (!device) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    EXPECT_EQ(mixer.OutputRate(), device->Rate());
    {
        AudioLock lock(*device);
        mixer.Load(0, {22050, 2}, std::vector<std::int16_t>(4410, 100));
        mixer.Play(0, true);
    }
    std::size_t position = 0;
    for (int wait = 0; wait < 100 && position == 0; ++wait) {
        SDL_Delay(10);
        AudioLock lock(*device);
        position = mixer.PositionBytes(0);
    }
    EXPECT_GT(position, 0u);
    device.reset();  // closes before the mixer goes
}

}  // namespace
}  // namespace varnok

#endif  // VARNOK_HAVE_SDL
