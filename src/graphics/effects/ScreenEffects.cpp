/*
 * Effects that run to their end inside the call, each drawing on the scene's surfaces or moving
 * the window. The flash and the shake put back what they changed. The shade and the sepia fade
 * rewrite scene surfaces, so their result stays after the call.
 */
#include "graphics/effects/ScreenEffects.hpp"

#include <algorithm>

#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/DisplayFade.hpp"
#include "graphics/Scene.hpp"
#include "platform/Platform.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

void ScreenEffects::WhiteFlash() {
    BlockingScope scope(parts_.host, "flash");
    Display& display = parts_.display;
    Surface& saved = parts_.scene.effectWork;
    // The copy is needed because the white fill replaces the visible picture. The seven rounds
    // take 7 * 40 = 280 ms.
    saved.CopyFrom(display.Visible());
    for (int i = 0; i < 7; ++i) {
        display.ShowSolid(255, 255, 255);
        parts_.host.WaitPumping(20);
        display.ShowAll(saved);
        parts_.host.WaitPumping(20);
    }
}

void ScreenEffects::WindowShake() {
    BlockingScope scope(parts_.host, "shake");
    Platform& platform = parts_.platform;
    const Point home = platform.WindowPosition();
    // Stepping by 2 flips bit 1 of k each time, so the window alternates: k = 20 gives -20, k = 18
    // gives +20, ten moves in all.
    for (int k = 20; k >= 2; k -= 2) {
        platform.MoveWindow({home.x, home.y + ((k & 2) ? 20 : -20)});
        parts_.display.PresentAll();
        parts_.host.WaitPumping(50);
    }
    platform.MoveWindow(home);
}

// Works on the screen in place, so a second call darkens the same rows further. Level 8 turns 200
// into 200 * 8 / 16 = 100; level 16 changes nothing.
void ScreenEffects::LetterboxShade(int top, int bottom, int level) {
    Surface& screen = parts_.scene.screen;
    auto shadeRow = [&](int y) {
        std::uint8_t* row = screen.Row(y);
        for (std::size_t i = 0; i < screen.Stride(); ++i)
            row[i] = static_cast<std::uint8_t>((row[i] * level) >> 4);
    };
    for (int y = 0; y < std::min(top, screen.Height()); ++y)
        shadeRow(y);
    for (int y = std::max(bottom, 0); y < screen.Height(); ++y)
        shadeRow(y);
    parts_.display.ShowAll(screen);
}

void ScreenEffects::Sepia() {
    Scene& scene = parts_.scene;
    ShellState& shell = parts_.shell;
    // Saved and put back at the end, so a caller that was already busy stays busy.
    const bool wasBusy = shell.engineBusy;
    shell.engineBusy = true;
    std::uint8_t* p = scene.scene.Bytes().data();
    for (std::size_t i = 0; i + 2 < scene.scene.ByteSize(); i += 3) {
        // Bytes 40, 80, 120 have the mean 80 and become 20, 60, 80.
        const int grey = (p[i] + p[i + 1] + p[i + 2]) / 3;
        p[i] = static_cast<std::uint8_t>(grey / 4);
        p[i + 1] = static_cast<std::uint8_t>(grey * 3 / 4);
        p[i + 2] = static_cast<std::uint8_t>(grey);
    }
    scene.screen.CopyFrom(scene.scene);
    // The window keeps the image it had: the sepia scene shows around it.
    scene.layers.Restore(scene.screen);
    scene.layers.SceneChanged();
    // The fade starts from what the player sees now.
    scene.previousScreen.CopyFrom(parts_.display.Visible());
    CrossfadeDisplay(parts_.display, parts_.host, shell, scene.previousScreen, scene.screen,
                     {48, 8, 20}, false);
    parts_.display.ShowAll(scene.screen);
    shell.engineBusy = wasBusy;
}

}  // namespace varnok
