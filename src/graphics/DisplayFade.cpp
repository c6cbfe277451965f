#include "graphics/DisplayFade.hpp"

#include "engine/Engine.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"

namespace varnok {

int CrossfadeDisplay(Engine& engine, const Surface& older, const Surface& newer, FadeSteps steps,
                     bool clickEnds) {
    ShellState& shell = engine.shell;
    const bool wasBusy = shell.engineBusy, wasRunning = shell.effectRunning;
    shell.engineBusy = true;
    if (clickEnds) {
        shell.effectRunning = true;
        shell.skipRequest = 0;
    }
    FrameClock clock(engine);
    clock.Start();
    for (int weight = steps.firstWeight; weight < 256;
         weight += steps.step * clock.WaitNextFrame(steps.periodMs)) {
        if (clickEnds && shell.skipRequest != 0) break;
        kernels::CrossfadeScreen(newer, older, weight, engine.display);
        engine.PresentDisplay();
    }
    const int request = clickEnds ? shell.skipRequest : 0;
    if (clickEnds) shell.skipRequest = 0;
    shell.engineBusy = wasBusy;
    shell.effectRunning = wasRunning;
    return request;
}

}  // namespace varnok
