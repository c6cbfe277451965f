#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

class Diagnostics;

// The "effect" data script: named sections of flash, tint, negative and
// window-shake steps that the effect command plays.
//
//   :NAME          starts section NAME (names are compared upper-cased)
//   F,code,ms,...  pairs of a colour code and a duration: "F" shows the screen,
//                  "Frgb" fills it with a colour, "Frgbl" tints it with the
//                  colour at level l; each digit d stands for d x 16 and "G"
//                  for 255
//   N,ms,ms,...    the negative and the screen in turn, negative first
//   S,ms,dx,dy,... moves the window by each (dx, dy) for ms
enum class EffectStepType : std::uint8_t {
    MoveWindow = 1,
    ShowScreen = 2,
    Fill = 3,
    Tint = 4,
    Negative = 5,
};

struct EffectStep {
    EffectStepType type = EffectStepType::ShowScreen;
    std::uint8_t red = 0, green = 0, blue = 0;
    std::uint8_t level = 0;  // Tint: the colour's weight out of 256
    std::int32_t durationMs = 0;
    std::int32_t dx = 0, dy = 0;  // MoveWindow: from the window's own place

    bool operator==(const EffectStep&) const = default;
};

// A line the parser could not use: its 1-based line number in the script
// and what was wrong. The line's remaining steps are left out.
struct EffectScriptProblem {
    std::size_t line = 0;
    std::string message;
};

struct EffectScript {
    // An effect holds at most this many steps; the rest are left out.
    static constexpr std::size_t kMaxSteps = 200;
    // The window is not redrawn while a step lasts, and an effect cannot be
    // skipped: a step lasts at most this long, and the steps after the first
    // minute of an effect are left out.
    static constexpr std::int32_t kLongestStepMs = 10'000;
    static constexpr std::int64_t kLongestEffectMs = 60'000;

    std::map<std::string, std::vector<EffectStep>, std::less<>> sections;  // by upper-cased name
    std::vector<EffectScriptProblem> problems;

    // The steps of a section by name in any case; nullptr when there is none.
    const std::vector<EffectStep>* Find(std::string_view name) const;
};

// A wait outside the effect script that nothing ends early either (an
// efxanim frame, an object's wait) lasts at most as long as a step: a longer
// `ms` is named in a warning, "WHAT of N ms is longer than the 10000 ms
// LASTING may last; it lasts 10000", and cut to the step's length.
int HoldToAnEffectStep(int ms, std::string_view what, std::string_view lasting,
                       Diagnostics& diagnostics);

// Reads the loaded script (NUL-separated Shift-JIS lines). Never fails: a
// line it cannot read is left out and noted in `problems`.
EffectScript ParseEffectScript(std::span<const std::uint8_t> script);

}  // namespace varnok
