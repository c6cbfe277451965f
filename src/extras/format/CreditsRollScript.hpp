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

// What a roll keeps of its script. A block holds at most kRollMostBlockLines
// lines (a rectangle shows 18 of 32 pixels at most) and a line at most
// kRollLongestLine bytes, far more than fit across the screen. The roll
// cannot be skipped, so it runs for at most kRollLongestMs (an hour) of
// waits and fades: the WAIT that reaches the hour is shortened to it and the
// steps after it are left out.
constexpr std::size_t kRollMostBlockLines = 100;
constexpr std::size_t kRollLongestLine = 1024;
constexpr std::int64_t kRollLongestMs = 3'600'000;
struct RollScriptLimits {
    std::size_t droppedLines = 0;  // block lines beyond the first 100
    std::size_t cutLines = 0;
    std::size_t linesPastTheHour = 0;  // script lines after the hour
};

// The steps of the script. Unknown keywords, and keywords without the
// argument they need (a number that does not read, a WIN without four
// numbers or with an empty or larger-than-screen rectangle), are left out;
// they still end the text block before them. `limits`, when given, counts
// what the limits above left out.
std::vector<RollStep> ParseCreditsRoll(std::span<const std::uint8_t> script,
                                       RollScriptLimits* limits = nullptr);

// How long a step may take at most: a WAIT its tenths of a second, a fade
// its 30 ms frames; every other step no time.
std::int64_t RollStepLongestMs(const RollStep& step);

// The fade step of a GRA mode: 16 for 1, 8 for 2, 0 (no fade) otherwise.
int RollPictureFadeStep(int mode);

}  // namespace varnok
