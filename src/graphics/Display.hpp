#pragma once

#include "core/Surface.hpp"

namespace varnok {

class Platform;

// The paint box: the 800 x 600 picture the window shows, and the only way
// pixels reach it. Showing copies a surface (or an area of it) in and
// presents what differs from what the window already shows; drawing straight
// into the canvas is for effects that build their frames in place, which
// then present what they drew. It remembers what was drawn since the last
// present, so that nothing is presented while nothing changes.
class Display {
  public:
    explicit Display(Platform& platform);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const Surface& Visible() const { return visible_; }

    // Copies all of `source` in and presents the rows that changed.
    void ShowAll(const Surface& source);
    // Copies `area` of `source` to the same place and presents the part of
    // that area that changed.
    void ShowArea(const Surface& source, Rect area);
    // Copies all of `patch` to `at` and presents the part that changed.
    void ShowPatch(const Surface& patch, Point at);
    // Fills the picture with one colour and presents it.
    void ShowSolid(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

    // The picture to draw into; the drawing shows with the next Present.
    Surface& Canvas() {
        canvasTouched_ = true;
        return visible_;
    }
    // Presents `area` as the canvas holds it. The drawer knows its frame
    // changed, so this always reaches the window.
    void Present(Rect area);
    void PresentAll();

    // Whether the canvas was handed out since the last present.
    bool Changed() const { return canvasTouched_; }
    // How many times the window was asked to show a new picture.
    int PresentCount() const { return presents_; }

  private:
    // Copies `area` of `source` to `at`; returns the rows of the target
    // area that differed (an empty rectangle when none did).
    Rect CopyChanged(const Surface& source, Rect area, Point at);
    void ShowChanged(const Surface& source, Rect area, Point at);

    Platform& platform_;
    Surface visible_;
    bool canvasTouched_ = false;
    int presents_ = 0;
};

// `area` cut to the 800 x 600 screen; empty (zero width) when outside it.
Rect ClipToScreen(Rect area);

}  // namespace varnok
