/*
 * Starts SDL off screen, gives the platform a good cursor picture twice, then one with too few
 * bytes, then none, and checks that SDL is back on its default cursor after each of the last two.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/CursorImage.hpp"
#include "core/Diagnostics.hpp"
#include "resources/SettingsStore.hpp"
#include "support/OffscreenSdl.hpp"

namespace varnok {
namespace {

TEST(SdlCursor, ColourCursorsComeAndGoAndAShortPictureGivesTheArrow) {
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings{diagnostics};
    std::string error;
    auto platform = test::StartOffscreenSdl(settings, &error);
    if (!platform) GTEST_SKIP() << "SDL cannot start off screen: " << error;
    CursorImage image;
    image.width = image.height = 8;
    image.rgba.assign(8 * 8 * 4, 200);
    platform->SetCursorImage(&image);
    platform->SetCursorImage(&image);  // made once, then reused
    CursorImage shortPicture = image;
    // An 8 x 8 picture takes 256 bytes, so ten cannot fill it.
    shortPicture.rgba.resize(10);
    platform->SetCursorImage(&shortPicture);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    platform->SetCursorImage(nullptr);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
}

}  // namespace
}  // namespace varnok
