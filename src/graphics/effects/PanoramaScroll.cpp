/*
 * Loads a picture, brings in its starting window with a transition, then pans by copying a moving
 * window straight to the display canvas. The scene's screen holds the start window for the
 * transition and receives the end window after the loop, so it is right however the pan ended. The
 * screen mode is changed for the duration of the effect.
 */
#include "graphics/effects/PanoramaScroll.hpp"

#include <algorithm>
#include <string>

#include "core/ArgumentFields.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

// Step t runs from 0 to the scroll distance. For an 800 x 1000 picture yRange is 400, so direction
// 0 goes from y = 400 at t = 0 to y = 0 at t = 400. Other directions stay at the top left corner.
void PanoramaScroll::WindowAt(int t, int direction, Surface& target) const {
    const int xRange = std::max(0, picture_.Width() - 800);
    const int yRange = std::max(0, picture_.Height() - 600);
    int x = 0, y = 0;
    switch (direction) {
        case 0:
            y = yRange - t;
            break;
        case 1:
            x = t;
            break;
        case 2:
            y = t;
            break;
        case 3:
            x = xRange - t;
            break;
        default:
            break;
    }
    target.Fill(0, 0, 0);
    CopyRect(picture_, std::clamp(x, 0, xRange), std::clamp(y, 0, yRange), target, 0, 0, 800, 600);
}

void PanoramaScroll::Command(std::string_view argument) {
    const ArgumentFields fields(argument);
    const std::string upper = sjis::UpperCase(fields.Text(0));
    Scene& scene = parts_.scene;
    // Called before the load, so it also happens for a picture that cannot be loaded.
    if (scene.backgroundShown) scene.backgroundShown(upper);
    if (!parts_.pictures.Load(upper, picture_)) return;
    const int direction = std::clamp(fields.Value(1), -1, 4);
    const int period = fields.Value(2) > 0 ? fields.Value(2) : 1;
    const int kind = fields.Value(3) == ArgumentFields::kNoValue ? 0 : fields.Value(3);
    const bool vertical = direction == 0 || direction == 2;
    // A distance of 0 leaves just the transition: the loop below does not run.
    const int distance =
        direction < 0 || direction > 3
            ? 0
            : std::max(0, vertical ? picture_.Height() - 600 : picture_.Width() - 800);

    ScreenMode& mode = parts_.state.pacing.screenMode;
    const ScreenMode before = mode;
    mode = ScreenMode::PictureScroll;
    {
        EffectBusy busy(parts_.shell.engineBusy, parts_.shell.effectRunning);
        BlockingScope scope(parts_.host, "picture scroll");
        scene.previousScreen.CopyFrom(scene.screen);
        WindowAt(0, direction, scene.screen);
        scene.transitions.Run(kind);
        // A click during the transition must not end the scroll before it begins.
        parts_.shell.skipRequest = 0;
        FrameClock clock(parts_.host);
        clock.Start();
        for (int t = 0; t < distance && !parts_.host.Closed();) {
            WindowAt(t, direction, parts_.display.Canvas());
            parts_.display.PresentAll();
            parts_.host.PumpMessages();
            if (parts_.shell.skipRequest != 0) break;
            // A late frame moves on by more than one pixel and may step past the distance; the end
            // window is drawn separately below.
            t += clock.WaitNextFrame(period);
        }
        WindowAt(distance, direction, scene.screen);
        parts_.display.ShowAll(scene.screen);
    }
    picture_ = Surface{};
    // If the mode was already PictureScroll, putting it back would leave the game in it, so Story
    // is used.
    mode = before == ScreenMode::PictureScroll ? ScreenMode::Story : before;
}

}  // namespace varnok
