#pragma once

#include <array>

#include "core/Surface.hpp"

namespace varnok {

struct GameConfig;

// The areas of the picture-based configuration screen, numbered as its
// clicks are: the eight option rectangles, the two exits, the four volume
// bars, the voice test and the volume defaults.
enum ConfigArea : int {
    kConfigNone = 0,
    kConfigWindowed = 1,
    kConfigFullScreen = 2,
    kConfigGraphicsNormal = 3,
    kConfigGraphicsFast = 4,
    kConfigTypingOn = 5,
    kConfigTypingOff = 6,
    kConfigStopAtUnread = 7,
    kConfigNoStop = 8,
    kConfigClose = 9,    // the rectangle CFG_CLOSE: leaves for the settings dialog
    kConfigDetail = 10,  // the rectangle CFG_DETAIL: only closes the screen
    kConfigFirstBar = 11,
    kConfigLastBar = 14,
    kConfigVoiceTest = 15,
    kConfigVolumeDefault = 16,
};

// The volume bars in order: master, voice, effects, music.
constexpr int kConfigBarCount = 4;
constexpr int kQuietestVolume = -3000;

// Where the configuration screen's controls are, from the game's
// configuration and the knob picture's width.
class ConfigScreenLayout {
  public:
    ConfigScreenLayout(const GameConfig& config, int knobPictureWidth);

    // The area under a point, the first that holds it in area order (bars
    // last); kConfigNone when none does.
    int HitTest(Point at) const;
    // The rectangle of an option, exit or button area (1 .. 10, 15, 16).
    Rect AreaRect(int area) const;
    static bool IsButton(int area) {
        return area == kConfigClose || area == kConfigDetail || area == kConfigVoiceTest ||
               area == kConfigVolumeDefault;
    }

    // The volume a pointer at x sets on bar `bar` (0 .. 3): the quietest
    // within half a knob of the bar's start, full within half a knob of its
    // end, evenly between.
    int VolumeFromX(int bar, int x) const;
    // Where the knob of a bar stands for a volume.
    Point KnobAt(int bar, int volume) const;
    int KnobWidth() const { return knobWidth_; }
    Rect BarBox(int bar) const;

  private:
    std::array<Rect, 17> rects_{};
    std::array<Point, kConfigBarCount> bars_{};
    int barLength_ = 0, barHeight_ = 0;
    int knobWidth_ = 0;
};

}  // namespace varnok
