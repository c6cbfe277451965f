#pragma once

#include <cstdint>
#include <string_view>

#include "core/Surface.hpp"
#include "graphics/ScreenLayers.hpp"
#include "graphics/effects/EffectParts.hpp"

namespace varnok {

// manpu: a small mark (its picture's right half is its mask) stamped over
// the scene at (S032, S033). Mode 0 shows it once, mode 1 also keeps it in
// the screen surface, mode 2 blinks it on the timer. The next rebuild of the
// screen takes it away.
class EmoteMark final : public ScreenLayer {
  public:
    explicit EmoteMark(const EffectParts& parts) : parts_(parts) {}

    void Command(std::string_view argument);
    // The 55 ms timer, with its tick counter.
    void Tick(std::uint32_t tickCounter);

    bool Shown() const { return shown_; }
    int Mode() const { return mode_; }

    void Compose(Surface&) override { shown_ = false; }

  private:
    void ShowArea(const Surface& area);

    EffectParts parts_;
    Surface picture_;
    Surface under_, marked_, clean_;
    int mode_ = 0;
    bool shown_ = false;
};

}  // namespace varnok
