/*
 * Each move is measured from the position recorded at construction, so offsets do not add up, and
 * a single flag lets one Restore undo any number of moves.
 */
#include "graphics/effects/WindowMover.hpp"

#include "graphics/Display.hpp"
#include "platform/Platform.hpp"

namespace varnok {

WindowMover::WindowMover(Platform& platform, Display& display, const Surface& screen,
                         bool fullScreen)
    : platform_(platform),
      display_(display),
      screen_(screen),
      fullScreen_(fullScreen),
      home_(fullScreen ? Point{} : platform.WindowPosition()) {}

void WindowMover::MoveBy(int dx, int dy) {
    moved_ = true;
    if (!fullScreen_) {
        platform_.MoveWindow({home_.x + dx, home_.y + dy});
        display_.PresentAll();
        return;
    }
    Surface& canvas = display_.Canvas();
    // Cleared first because the shifted copy leaves a strip uncovered, which would otherwise keep
    // pixels of the previous move.
    canvas.Fill(0, 0, 0);
    CopyRect(screen_, 0, 0, canvas, dx, dy, screen_.Width(), screen_.Height());
    display_.PresentAll();
}

void WindowMover::Restore() {
    if (!moved_) return;
    moved_ = false;
    if (!fullScreen_) {
        platform_.MoveWindow(home_);
        display_.PresentAll();
        return;
    }
    display_.ShowAll(screen_);
}

}  // namespace varnok
