#pragma once

#include "core/Surface.hpp"

namespace varnok {

class Display;
class Platform;

// Moves what the player sees by an offset from where it stood when the mover
// was made: the window itself, or, in full screen where the window cannot
// move, the picture inside it (the strip it leaves is black).
class WindowMover {
  public:
    WindowMover(Platform& platform, Display& display, const Surface& screen, bool fullScreen);
    void MoveBy(int dx, int dy);
    // Back to where it started (nothing to do when it never moved).
    void Restore();

  private:
    Platform& platform_;
    Display& display_;
    const Surface& screen_;
    bool fullScreen_;
    Point home_;
    bool moved_ = false;
};

}  // namespace varnok
