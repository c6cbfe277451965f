/*
 * Runs a cross-fade to its end inside one call, pacing it with FrameClock and borrowing the
 * shell's busy and effect flags meanwhile.
 */
#include "graphics/DisplayFade.hpp"

#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "state/ShellState.hpp"

namespace varnok {

int CrossfadeDisplay(Display& display, BlockingHost& host, ShellState& shell, const Surface& older,
                     const Surface& newer, FadeSteps steps, bool clickEnds) {
    BlockingScope scope(host, "fade");
    const bool wasBusy = shell.engineBusy, wasRunning = shell.effectRunning;
    shell.engineBusy = true;
    if (clickEnds) {
        shell.effectRunning = true;
        // Cleared before the first frame, so that an earlier request cannot end this fade at once.
        shell.skipRequest = 0;
    }
    FrameClock clock(host);
    clock.Start();
    // With the default steps and one period per frame the weights run 0, 8, ... 248; after a wait
    // worth three periods the weight grows by 24.
    for (int weight = steps.firstWeight; weight < 256;
         weight += steps.step * clock.WaitNextFrame(steps.periodMs)) {
        if ((clickEnds && shell.skipRequest != 0) || host.Closed()) break;
        kernels::CrossfadeScreen(newer, older, weight, display.Canvas());
        display.PresentAll();
    }
    // Taken before it is cleared, so the request ends this fade only. Without clickEnds it is left
    // untouched.
    const int request = clickEnds ? shell.skipRequest : 0;
    if (clickEnds) shell.skipRequest = 0;
    shell.engineBusy = wasBusy;
    shell.effectRunning = wasRunning;
    return request;
}

}  // namespace varnok
