#pragma once

#include <cstdint>

namespace varnok {

// The choice screen being shown.
enum class ChoiceMode : std::int32_t {
    None = 0,
    Select = 1,
    FullScreenSelect = 2,  // select while the text runs over the whole screen
    ClickMap = 4,
    SelectionTree = 6,
};

// The run-time flags of the shell that a saved game does not keep: what
// blocks the interpreter, the idle pass and the input for a while, and the
// counters of the pumps. Whoever starts or ends a wait sets or clears them.
struct ShellState {
    ChoiceMode choiceMode = ChoiceMode::None;
    std::int32_t systemMenuMode = 0;
    std::int32_t backlogOpen = 0;
    std::int32_t skipMode = 0;
    bool engineBusy = false;       // a blocking operation runs: idle work and input stay away
    bool effectRunning = false;    // a visual effect runs: input raises skipRequest instead
    std::int32_t skipRequest = 0;  // 1 finish the effect, 2 finish it and ask whether to quit
    bool quitRequested = false;
    // A movie, a question, a notice band or the text scroll holds the
    // toolbar and the menus.
    bool interfaceLocked = false;
    bool startPending = false;
    std::int32_t sleepCounter = 0;  // idle passes left to sleep; -1 until a click
    std::int32_t clickDebounce = 0;
    std::uint32_t idleCounter = 0;
    std::uint32_t tickCounter = 0;
    bool voiceWait = false;
    std::int32_t fullScreenState = 0;  // 1 while the desktop shows the game full screen
    bool waveDevicePresent = false;
    bool cornerWindow = false;         // the game shows as a borderless window at the corner
    bool configScreenShown = false;    // the configuration screen owns the screen and the mouse
    bool textSettingsChanged = false;  // the settings changed the font or the window's colours
};

}  // namespace varnok
