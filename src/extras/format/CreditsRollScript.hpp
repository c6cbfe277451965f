#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace varnok {

// A credits roll's data script (the `roll` command's file), as the typed
// steps a roll player walks in order. Lines starting with "*" or "@" are
// keyword lines; every other line, an empty one included, is a line of text
// of the next block.

// A text line. The first one after a keyword line (or at the very start)
// begins a new block, replacing the lines the next PUT would show.
struct RollText {
    std::string line;
    bool startsBlock = false;
};

// MUSIC n: play music track n.
struct RollMusic {
    int track = 0;
};

// GRA picture[,mode]: load the picture as the scene and cross-fade the whole
// screen to it, the level rising by `fadeStep` per 30 ms frame; 0 switches
// at once.
struct RollPicture {
    std::string name;
    int mode = 1;
    int fadeStep = 16;
};

// WIN left,top,right,bottom: the rectangle the blocks appear in.
struct RollWindow {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// PUT n: 0 shows the composed block at once, 1 fades it in, any other value
// only shows the screen again.
struct RollPut {
    enum class Mode { Instant, FadeIn, ShowOnly };
    Mode mode = Mode::Instant;
};

// ERA n: 1 fades the block out to the scene, any other value removes it at
// once.
struct RollErase {
    bool fade = false;
};

// RESET (and HOOK, which does the same): the next WAIT measures from now.
struct RollResetClock {};

// WAIT n: wait until n tenths of a second after the last RESET or WAIT.
struct RollWait {
    int tenths = 0;
};

// CENTER letters: "x" centres the lines, "r" right-aligns them, "y" centres
// the block vertically; without letters, left and top.
struct RollAlignment {
    enum class Horizontal { Left = 0, Centred = 1, Right = 2 };
    Horizontal horizontal = Horizontal::Left;
    bool centreVertically = false;
};

using RollStep = std::variant<RollText, RollMusic, RollPicture, RollWindow, RollPut, RollErase,
                              RollResetClock, RollWait, RollAlignment>;

// The steps of the script. Unknown keywords, and keywords without the
// argument they need (a number that does not read, a WIN without four
// numbers or with an empty or larger-than-screen rectangle), are left out;
// they still end the text block before them.
std::vector<RollStep> ParseCreditsRoll(std::span<const std::uint8_t> script);

// The fade step of a GRA mode: 16 for 1, 8 for 2, 0 (no fade) otherwise.
int RollPictureFadeStep(int mode);

}  // namespace varnok
