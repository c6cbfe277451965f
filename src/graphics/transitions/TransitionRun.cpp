/*
 * Carries the steps that transition kinds share: clipped copies to the display canvas, presenting
 * what changed, and the check for an early end. Copies only write to the canvas and widen one
 * pending rectangle; Flush presents that rectangle and empties it. A kind therefore copies,
 * flushes, asks SkipRequested and then waits on the clock before its next step.
 */
#include "graphics/transitions/TransitionRun.hpp"

#include <algorithm>
#include <cstring>

#include "core/Random.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "state/ShellState.hpp"
#include "state/Variables.hpp"

namespace varnok {

TransitionTiming TimingFor(std::int32_t s016) {
    switch (s016) {
        case 1:
            // The values are level step, pattern frame and wipe period: here the pattern moves 16
            // levels every 20 ms, twice the default pace.
            return {16, 20, 10};
        case 3:
            return {4, 20, 40};
        case 4:
            return {4, 40, 60};
        default:  // 0, 2 and every other value
            return {8, 20, 20};
    }
}

// The size is computed from the surface members, so these must stay declared before width and
// height. The context is copied but holds references, so the surfaces and services must outlive
// the run.
TransitionRun::TransitionRun(const TransitionContext& context, FrameClock& clock,
                             TransitionScratch& scratch, RandomGenerator& random,
                             TransitionTiming timing)
    : older(context.older),
      newer(context.newer),
      work(context.work),
      scratch(scratch),
      clock(clock),
      timing(timing),
      width(std::min(
          {older.Width(), newer.Width(), work.Width(), context.display.Visible().Width()})),
      height(std::min(
          {older.Height(), newer.Height(), work.Height(), context.display.Visible().Height()})),
      context_(context),
      random_(random) {}

void TransitionRun::CopyTo(const Surface& source, Rect from, Point to) {
    Surface& display = context_.display.Canvas();
    int sx = from.x, sy = from.y, width = from.width, height = from.height;
    int dx = to.x, dy = to.y;
    // Whatever lies left of or above either surface is cut off both.
    const int cutLeft = std::max({0, -sx, -dx});
    const int cutTop = std::max({0, -sy, -dy});
    // Source and target move together to stay aligned: from.x = -10 with to.x = 5 cuts 10 columns,
    // so source column 0 lands at 15.
    sx += cutLeft;
    dx += cutLeft;
    width -= cutLeft;
    sy += cutTop;
    dy += cutTop;
    height -= cutTop;
    width = std::min({width, source.Width() - sx, display.Width() - dx});
    height = std::min({height, source.Height() - sy, display.Height() - dy});
    if (width <= 0 || height <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(width) * 3;
    for (int r = 0; r < height; ++r)
        std::memcpy(display.Row(dy + r) + static_cast<std::size_t>(dx) * 3,
                    source.Row(sy + r) + static_cast<std::size_t>(sx) * 3, bytes);
    // Marked after clipping, so the pending rectangle stays inside the canvas.
    MarkChanged({dx, dy, width, height});
}

void TransitionRun::CopyAll(const Surface& source) {
    CopyTo(source, {0, 0, source.Width(), source.Height()}, {0, 0});
}

// Does no clipping of its own: both surfaces must be at least the shared width and height.
void TransitionRun::CopySurface(const Surface& source, Surface& target) const {
    const std::size_t bytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(target.Row(y), source.Row(y), bytes);
}

void TransitionRun::MarkChanged(Rect area) {
    // An empty rectangle is replaced, not merged, as its corner at 0, 0 would stretch the result
    // to the top left.
    if (changed_.width <= 0 || changed_.height <= 0) {
        changed_ = area;
        return;
    }
    const int left = std::min(changed_.x, area.x);
    const int top = std::min(changed_.y, area.y);
    const int right = std::max(changed_.x + changed_.width, area.x + area.width);
    const int bottom = std::max(changed_.y + changed_.height, area.y + area.height);
    // One bounding box: small changes in two opposite corners present the whole screen.
    changed_ = {left, top, right - left, bottom - top};
}

void TransitionRun::Flush() {
    if (changed_.width <= 0 || changed_.height <= 0) return;
    context_.display.Present(changed_);
    changed_ = {};
}

bool TransitionRun::SkipRequested(bool markSkipped) {
    // A game that has ended draws no more frames.
    if (context_.host.Closed()) return true;
    // The request is only read here, so it stays set after the transition leaves.
    if (context_.shell.skipRequest == 0) return false;
    CopyAll(newer);
    Flush();
    if (markSkipped) context_.variables.S(SystemValue::ClickInterrupted) = 1;
    return true;
}

std::uint64_t TransitionRun::NowMs() const {
    return context_.host.NowMs();
}

void TransitionRun::SleepThenPump(int milliseconds) {
    // Without a positive time the sleep is skipped, but messages are still pumped.
    if (milliseconds > 0) context_.host.SleepMs(static_cast<std::uint32_t>(milliseconds));
    context_.host.PumpMessages();
}

void TransitionRun::PumpMessages() {
    context_.host.PumpMessages();
}

int TransitionRun::Random() {
    return random_.Next();
}

}  // namespace varnok
