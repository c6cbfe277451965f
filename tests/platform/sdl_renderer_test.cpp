/*
 * Checks how a requested renderer name and a driver name are judged, which needs no window, and
 * then, where SDL is built in, what the software path shows. That last test presents two patterned
 * pictures off screen and copies the window surface after each present. Presenting only a changed
 * area must leave the same bytes as presenting the whole merged picture.
 */
#include <gtest/gtest.h>

#include "platform/sdl/RendererChoice.hpp"

namespace varnok {
namespace {

TEST(RendererChoice, ReadsTheRequestedPath) {
    // Null, empty and "auto" give nullopt, which stays distinct from a request for either path.
    EXPECT_EQ(RequestedRendererPath(nullptr), std::nullopt);
    EXPECT_EQ(RequestedRendererPath(""), std::nullopt);
    EXPECT_EQ(RequestedRendererPath("auto"), std::nullopt);
    EXPECT_EQ(RequestedRendererPath("GPU"), RendererPath::Gpu);
    EXPECT_EQ(RequestedRendererPath("opengl"), RendererPath::Gpu);
    EXPECT_EQ(RequestedRendererPath("software"), RendererPath::Software);
    EXPECT_EQ(RequestedRendererPath("Software"), RendererPath::Software);
}

TEST(RendererChoice, TellsSoftwareRasterisersFromGpus) {
    // The AMD name contains "LLVM" too, so a match on that word alone would take a real GPU for
    // llvmpipe.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"", true},  // no name: nothing to trust
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const auto& [name, software] : cases)
        EXPECT_EQ(IsSoftwareRasteriser(name), software) << name;
}

}  // namespace
}  // namespace varnok

#ifdef VARNOK_HAVE_SDL

#include <SDL.h>

#include <cstring>

#include "core/Diagnostics.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "resources/SettingsStore.hpp"
#include "support/OffscreenSdl.hpp"

namespace varnok {
namespace {

Surface Pattern(std::uint8_t salt) {
    Surface display(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            std::uint8_t* pixel = display.Row(y) + x * 3;
            pixel[0] = static_cast<std::uint8_t>(x + salt);
            pixel[1] = static_cast<std::uint8_t>(y);
            // The first two bytes wrap at 256, so this one adds which block the pixel is in. With
            // salt 0, x = 300 and y = 260 give 44, 4 and 5. No two pixels of a pattern are alike,
            // so a shifted copy shows.
            pixel[2] = static_cast<std::uint8_t>(x / 256 + y / 256 * 4 + salt);
        }
    return display;
}

// The window's own surface as BGR pixels: what the display server was sent,
// without drawing anything again.
Surface WindowSurfacePixels(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return {};
    Surface pixels(surface->w, surface->h);
    // The window's pixel format is SDL's choice, so it is converted to one fixed layout before
    // comparing.
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                      surface->pitch, SDL_PIXELFORMAT_BGR24, pixels.Bytes().data(),
                      static_cast<int>(pixels.Stride()));
    return pixels;
}

TEST(SdlSoftwarePath, AChangedAreaReachesTheWindowSurfaceAtAnyScale) {
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings{diagnostics};
    std::string error;
    auto platform = test::StartOffscreenSdl(settings, &error);
    if (!platform) GTEST_SKIP() << "SDL cannot start off screen: " << error;
    ASSERT_EQ(platform->Path(), RendererPath::Software);
    // Salt 77 changes two bytes of every pixel, so any area copied from the second picture differs
    // from the first.
    const Surface first = Pattern(0), second = Pattern(77);
    const Rect area{10, 20, 30, 40};
    // 1600 by 1248 doubles the first size. 1000 by 700 scales by 1.25 across and about 1.12 down,
    // so area edges can fall between window pixels.
    for (const Size size : {Size{800, 624}, Size{1600, 1248}, Size{1000, 700}}) {
        SDL_SetWindowSize(platform->Window(), size.width, size.height);
        InputEvent ignored;
        // Takes the events of the size change off the queue before anything is presented.
        while (platform->PollEvent(ignored)) {
        }
        platform->Present(first, {0, 0, 800, 600});
        const Surface before = WindowSurfacePixels(platform->Window());
        platform->Present(second, area);
        const Surface after = WindowSurfacePixels(platform->Window());
        ASSERT_EQ(after.Width(), size.width);
        // A whole redraw gives the same picture as the area alone.
        Surface expected = first;
        CopyRect(second, area.x, area.y, expected, area.x, area.y, area.width, area.height);
        platform->Present(expected, {0, 0, 800, 600});
        const Surface redrawn = WindowSurfacePixels(platform->Window());
        // memcmp reads this many bytes from both pictures, so a mismatch has to end the test
        // first.
        ASSERT_EQ(redrawn.ByteSize(), after.ByteSize());
        EXPECT_EQ(std::memcmp(redrawn.Bytes().data(), after.Bytes().data(), after.ByteSize()), 0)
            << size.width << " x " << size.height;
        // Without this, a Present that drew nothing would pass the comparison above.
        EXPECT_NE(std::memcmp(before.Bytes().data(), after.Bytes().data(), after.ByteSize()), 0);
    }
}

}  // namespace
}  // namespace varnok

#endif  // VARNOK_HAVE_SDL
