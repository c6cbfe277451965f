#pragma once

#include <cstdint>

namespace varnok {

// A sample line typed out as the story types it, for the settings dialog to
// show the text speed and the auto speed before they are tried in the game.
struct TextSpeedPreviewFrame {
    int characters = 0;    // of the line shown
    bool waiting = false;  // the line is complete and waits for auto mode's advance
};

// `elapsedMs` after the line started: with the typing effect one character
// per idle pass (20 ms; in auto mode the pass lasts speed x 4 + 15 ms), else
// the whole line at once; then auto mode's wait of (characters / (22 -
// speed) + 2 x speed + 2) timer ticks before the line starts again. With
// `autoSpeed` 0 the line stays once typed.
TextSpeedPreviewFrame PreviewTextSpeed(int lineCharacters, bool typingEffect, int autoSpeed,
                                       std::uint64_t elapsedMs);

}  // namespace varnok
