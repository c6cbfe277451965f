/*
 * Starts the platform without a real screen or sound device, choosing SDL's drivers through
 * environment variables.
 */
#include <cstdlib>

#include "support/OffscreenSdl.hpp"
#include "text/FontconfigLocator.hpp"
#include "ui/views/GameDialogViews.hpp"

namespace varnok::test {

std::unique_ptr<SdlPlatform> StartOffscreenSdl(SettingsStore& settings, std::string* error) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* driver : {"dummy", "offscreen"}) {
        // SDL reads this when its video part starts, so it must be set before each attempt at
        // Create.
        setenv("SDL_VIDEODRIVER", driver, 1);
        auto platform =
            SdlPlatform::Create({}, settings, std::make_unique<FontconfigLocator>(), error);
        if (!platform) continue;
        platform->SetDialogViews(std::make_unique<GameDialogViews>());
        return platform;
    }
    return nullptr;
}

}  // namespace varnok::test
