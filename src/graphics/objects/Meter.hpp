#pragma once

#include <array>
#include <optional>

#include "core/Surface.hpp"
#include "graphics/ScreenLayers.hpp"
#include "graphics/effects/EffectParts.hpp"

namespace varnok {

// The status meter in the top-right corner: eleven frames cut from
// "sys_meter" (image left, mask right), one of which shows the value of the
// variable that variable 800 selects (800 + its value; 0 means no meter).
// As a screen layer it is drawn whenever the screen is rebuilt.
class Meter final : public ScreenLayer {
  public:
    static constexpr int kFrames = 11;
    static constexpr Point kPlace{670, 10};
    static constexpr Size kFrameSize{120, 95};

    explicit Meter(const EffectParts& parts) : parts_(parts) {}

    // Start-up: loads "sys_meter" and cuts it into the frames. A missing
    // sheet leaves them empty.
    void LoadFrames();
    // Draws the meter into the screen surface; with `show` also onto the
    // visible screen.
    void Draw(bool show);
    // chgprm: a changed value blinks between the frame shown and the new one
    // five times, then stays on the new one.
    void AnimateChange();

    // The value the meter shows: 0 to 10, anything else counting as 0.
    int Value() const;
    // The frame drawn last (0 when the meter is off).
    int ShownFrame() const { return shown_; }
    // The meter is on: S004 and variable 800 are both set.
    bool On() const;

    void Compose(Surface& screen) override;

  private:
    // The number of the variable the meter shows; nullopt outside the bank.
    std::optional<int> VariableNumber() const;

    EffectParts parts_;
    std::array<Surface, kFrames> frames_;
    Surface work_{kFrameSize.width, kFrameSize.height};
    int shown_ = 0;
};

}  // namespace varnok
