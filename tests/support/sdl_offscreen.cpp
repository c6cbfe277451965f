#include <cstdlib>

#include "support/OffscreenSdl.hpp"

namespace varnok::test {

std::unique_ptr<SdlPlatform> StartOffscreenSdl(SettingsStore& settings, std::string* error) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* driver : {"dummy", "offscreen"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        if (auto platform = SdlPlatform::Create({}, settings, error)) return platform;
    }
    return nullptr;
}

}  // namespace varnok::test
