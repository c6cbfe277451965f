#pragma once

#include <cstdint>

namespace varnok {

// The engine's mode and pacing state: which screen is active and what keeps
// the interpreter waiting. These are plain fields; whoever starts or ends a
// wait sets or clears them.
struct ShellState {
    std::int32_t screenMode = 0;  // 0 story, 1 window hidden, 3 credits, 4 title screen, 5 scroll
                                  // roll, 6 CG viewer, 7 picture scroll, 8 recollection, 9 rewind
    std::int32_t waitKind = 0;    // pending click wait: 0 none, 1, 2, 4, 5
    std::int32_t choiceMode = 0;  // 0 none, 1 select, 2 full-screen select, 4 click map, 6 tree
    std::int32_t systemMenuMode = 0;
    std::int32_t backlogOpen = 0;
    std::int32_t skipMode = 0;
    bool engineBusy = false;       // a blocking operation runs: idle work and input stay away
    bool effectRunning = false;    // a visual effect runs: input raises skipRequest instead
    std::int32_t skipRequest = 0;  // 1 finish the effect, 2 finish it and ask whether to quit
    bool quitRequested = false;
    bool startPending = false;
    bool interpreterEnabled = false;
    std::int32_t sleepCounter = 0;  // idle passes left to sleep; -1 until a click
    std::int32_t waitTicks = 0;     // timer ticks before the interpreter may run again
    std::int32_t clickDebounce = 0;
    std::uint32_t idleCounter = 0;
    std::uint32_t tickCounter = 0;
    bool voiceWait = false;
    std::int32_t fullScreenState = 0;  // 1 while the desktop shows the game full screen
    bool waveDevicePresent = false;
};

}  // namespace varnok
