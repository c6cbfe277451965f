#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "extras/format/CreditsRollScript.hpp"

namespace varnok {

// The parts of a credits roll that follow from its steps alone: which lines
// the next PUT shows and where, and when a WAIT ends.

constexpr int kRollLineHeight = 32;
constexpr int kRollShadowOffset = 2;
constexpr int kRollFadeStep = 8;  // PUT 1 and ERA 1, per 30 ms frame
constexpr int kRollFrameMs = 30;

// The block being built and how it is placed, from the roll's start values.
struct RollBlock {
    RollWindow rect{200, 200, 600, 600};
    RollAlignment alignment{RollAlignment::Horizontal::Centred, true};
    int lineHeight = kRollLineHeight;
    std::vector<std::string> lines;

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }

    // Takes in a text line (a new block replaces the old one), a WIN or a
    // CENTER step; other steps change nothing here.
    void Apply(const RollStep& step);
};

struct RollLinePlace {
    int x = 0, y = 0;  // inside the rectangle; the shadow goes at (x + 2, y + 2)
};

// The top of the block's first line inside the rectangle.
int RollBlockTop(const RollBlock& block);

// Where each line goes, given the drawn width of each line in pixels.
std::vector<RollLinePlace> PlaceRollBlock(const RollBlock& block, std::span<const int> lineWidths);

// The timing of WAIT: each wait ends 100 ms per tenth after the previous
// RESET or WAIT. Before either there is no base: a first WAIT ends at once
// (the clock's own zero may be any moment, the start of the program say).
struct RollClock {
    std::uint64_t timeBase = 0;
    bool based = false;

    void Reset(std::uint64_t nowMs) {
        timeBase = nowMs;
        based = true;
    }
    std::uint64_t Deadline(const RollWait& wait) const {
        return based ? timeBase + 100 * static_cast<std::uint64_t>(wait.tenths) : 0;
    }
    // After a wait the base moves to the moment it ended.
    void Waited(std::uint64_t nowMs) { Reset(nowMs); }
};

// One sleep of a WAIT: less than 100 ms before the deadline it sleeps the
// rest and the wait is over; otherwise it sleeps 100 ms and looks again.
struct RollSleep {
    std::uint64_t ms = 0;
    bool last = true;
};
RollSleep NextRollSleep(std::uint64_t nowMs, std::uint64_t deadlineMs);

// The fade level after `frames` 30 ms frames at `step` a frame; a fade ends
// when it reaches 255.
int NextRollFadeLevel(int level, int step, int frames);

}  // namespace varnok
