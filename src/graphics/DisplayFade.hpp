#pragma once

#include "core/Surface.hpp"

namespace varnok {

class BlockingHost;
class Display;
struct ShellState;

// How a cross-fade of the display advances: the new picture's weight starts
// at `firstWeight` and grows by `step` for every `periodMs` that passed,
// frames being shown until it reaches 256.
struct FadeSteps {
    int firstWeight = 0;
    int step = 8;
    int periodMs = 10;
};

// Cross-fades the display from `older` to `newer`, keeping window messages
// flowing, with the engine busy meanwhile. With `clickEnds` input during the
// fade ends it (as a visual effect's skip request) and the request is
// returned (0 when the fade ran to its end); the display is left on the last
// frame shown either way, for the caller to show what it wants next.
int CrossfadeDisplay(Display& display, BlockingHost& host, ShellState& shell, const Surface& older,
                     const Surface& newer, FadeSteps steps, bool clickEnds);

}  // namespace varnok
