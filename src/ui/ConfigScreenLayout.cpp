/*
 * Turns the configured rectangles and bar origins into areas that can be hit, and converts between
 * pointer positions, volumes and knob positions. The constructor stores the geometry once, and the
 * other methods only read it. HitTest names the area under a point; for a bar, VolumeFromX then
 * gives the volume and KnobAt the place to draw the knob. Volumes run from -3000 to 0.
 */
#include "ui/ConfigScreenLayout.hpp"

#include <algorithm>

#include "resources/format/GameConfig.hpp"

namespace varnok {

namespace {

// Configuration rectangles are left, top, right, bottom, right and bottom
// excluded.
Rect FromConfig(const ConfigRect& r) {
    // Edges 10, 20, 50, 40 give a 40 by 20 area at 10, 20. Reversed edges give size zero, which
    // Holds never matches.
    return {r[0], r[1], std::max(0, r[2] - r[0]), std::max(0, r[3] - r[1])};
}

bool Holds(const Rect& r, Point at) {
    return at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height;
}

}  // namespace

ConfigScreenLayout::ConfigScreenLayout(const GameConfig& config, int knobPictureWidth)
    : barLength_(config.configVolumeBar[0]),
      barHeight_(config.configVolumeBar[1]),
      knobWidth_(std::max(0, knobPictureWidth / 2)) {
    rects_[kConfigWindowed] = FromConfig(config.configWindowed);
    rects_[kConfigFullScreen] = FromConfig(config.configFullScreen);
    rects_[kConfigGraphicsNormal] = FromConfig(config.configGraphicsNormal);
    rects_[kConfigGraphicsFast] = FromConfig(config.configGraphicsFast);
    rects_[kConfigTypingOn] = FromConfig(config.configTextNormal);
    rects_[kConfigTypingOff] = FromConfig(config.configTextFast);
    rects_[kConfigStopAtUnread] = FromConfig(config.configMusicStop);
    rects_[kConfigNoStop] = FromConfig(config.configMusicNone);
    rects_[kConfigClose] = FromConfig(config.configClose);
    rects_[kConfigDetail] = FromConfig(config.configDetail);
    rects_[kConfigVoiceTest] = FromConfig(config.configVoiceTest);
    rects_[kConfigVolumeDefault] = FromConfig(config.configVolumeDefault);
    // Each bar has its own origin, but all share one length and height.
    for (int i = 0; i < kConfigBarCount; ++i)
        bars_[static_cast<std::size_t>(i)] = {config.configVolumes[static_cast<std::size_t>(i)][0],
                                              config.configVolumes[static_cast<std::size_t>(i)][1]};
}

Rect ConfigScreenLayout::AreaRect(int area) const {
    if (area <= kConfigNone || area >= static_cast<int>(rects_.size())) return {};
    return rects_[static_cast<std::size_t>(area)];
}

Rect ConfigScreenLayout::BarBox(int bar) const {
    // A bar number out of range falls to the nearest bar, so the array is never read outside its
    // bounds.
    const Point origin = bars_[static_cast<std::size_t>(std::clamp(bar, 0, kConfigBarCount - 1))];
    return {origin.x, origin.y, std::max(0, barLength_), std::max(0, barHeight_)};
}

int ConfigScreenLayout::HitTest(Point at) const {
    for (int area = kConfigWindowed; area <= kConfigDetail; ++area)
        if (Holds(rects_[static_cast<std::size_t>(area)], at)) return area;
    // These two are numbered after the bars, so the loop above cannot reach them.
    if (Holds(rects_[kConfigVoiceTest], at)) return kConfigVoiceTest;
    if (Holds(rects_[kConfigVolumeDefault], at)) return kConfigVolumeDefault;
    for (int bar = 0; bar < kConfigBarCount; ++bar)
        if (Holds(BarBox(bar), at)) return kConfigFirstBar + bar;
    return kConfigNone;
}

int ConfigScreenLayout::VolumeFromX(int bar, int x) const {
    const int e = x - BarBox(bar).x;
    const int half = knobWidth_ / 2;
    // Tested first, so the quietest volume wins where a bar shorter than the knob makes both ends
    // overlap.
    if (e <= half) return kQuietestVolume;
    if (e >= barLength_ - half) return 0;
    // Between the two ends the bar is longer than the knob, so the travel
    // below is never zero.
    const int travel = barLength_ - knobWidth_;
    if (travel <= 0) return 0;
    // With a bar of 200 and a knob of 20, offset 100 gives 90 * 3000 / 180 - 3000 = -1500.
    return (e - half) * 3000 / travel - 3000;
}

Point ConfigScreenLayout::KnobAt(int bar, int volume) const {
    const Rect box = BarBox(bar);
    const int level = std::clamp(volume, kQuietestVolume, 0);
    // This is the knob's left edge: in the same example -1500 gives offset 90, which centres the
    // knob on 100.
    return {(barLength_ - knobWidth_) * (level + 3000) / 3000 + box.x, box.y};
}

}  // namespace varnok
