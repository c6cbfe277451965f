#pragma once

#include <memory>
#include <string>

#include "platform/sdl/SdlPlatform.hpp"

namespace varnok::test {

// The real SDL window, off screen with the software renderer and no sound
// output: the dummy video driver, or the offscreen one where dummy cannot
// make a window. Its fonts and dialog views are the program's. nullptr with
// the reason in `error` when neither starts.
std::unique_ptr<SdlPlatform> StartOffscreenSdl(SettingsStore& settings, std::string* error);

}  // namespace varnok::test
