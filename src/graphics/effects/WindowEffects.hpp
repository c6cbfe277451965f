#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "graphics/effects/EffectParts.hpp"
#include "graphics/format/EffectScript.hpp"

namespace varnok {

// The shake command and the steps of the "effect" data script: window moves,
// colour flashes and tints and negative flashes over the screen, paced by the
// frame clock. Both leave the window and the picture as they were.
class WindowEffects {
  public:
    explicit WindowEffects(const EffectParts& parts) : parts_(parts) {}

    // Type 0 shakes up and down, 1 sideways, 2 in random directions; the
    // swing starts at `amplitude` and shrinks by 2 per frame of `periodMs`.
    void Shake(int type, int amplitude, int periodMs);
    // Plays the section `name` of the "effect" script; no such section does
    // nothing.
    void PlayEffect(std::string_view name);
    // Plays steps as an effect section holds them.
    void PlaySteps(const std::vector<EffectStep>& steps);

  private:
    EffectParts parts_;
    // What was wrong with the effect script, as warned of so far.
    std::vector<std::string> reportedProblems_;
};

// One move of a shake: the offset of swing `p` in `type`, with `random` the
// direction of type 2 (0 .. 7 from up, clockwise).
Point ShakeOffset(int type, int p, int random);

}  // namespace varnok
