#pragma once

#include "core/Surface.hpp"

namespace varnok {

class Platform;

// The paint box: the 800 x 600 picture the window shows, and the only way
// pixels reach it. Showing copies a surface (or an area of it) in and
// presents it; drawing straight into the canvas is for effects that build
// their frames in place, which then present what they drew. It remembers
// what changed since the last present.
class Display {
  public:
    explicit Display(Platform& platform);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const Surface& Visible() const { return visible_; }

    // Copies all of `source` in and presents it.
    void ShowAll(const Surface& source);
    // Copies `area` of `source` to the same place and presents that area.
    void ShowArea(const Surface& source, Rect area);
    // Fills the picture with one colour and presents it.
    void ShowSolid(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

    // The picture to draw into; the drawing shows with the next Present.
    Surface& Canvas() {
        changed_ = true;
        return visible_;
    }
    void Present(Rect area);
    void PresentAll();

    // Whether anything was drawn since the last present.
    bool Changed() const { return changed_; }

  private:
    Platform& platform_;
    Surface visible_;
    bool changed_ = false;
};

}  // namespace varnok
