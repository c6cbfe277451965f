#pragma once

#include <cstdint>

#include "core/Surface.hpp"

namespace varnok {

class BlockingHost;
class Display;
class FrameClock;
class RandomGenerator;
struct ShellState;
struct TransitionScratch;
struct Variables;

// The surfaces a transition works with and what it reports to.
struct TransitionContext {
    Display& display;
    BlockingHost& host;
    ShellState& shell;
    Variables& variables;
    Surface& older;  // the screen before the change; kinds 15 and 16 write into it
    const Surface& newer;
    Surface& work;
};

// The periods chosen by S016 before a transition: the pattern wipe's level
// step and frame, and the period every other timed kind steps by.
struct TransitionTiming {
    int step = 8;
    int frameMs = 20;
    int wipeMs = 20;
};
TransitionTiming TimingFor(std::int32_t s016);

// One running transition: its surfaces, its clock and the steps all kinds
// share. "Copy" writes pixels of a surface onto the visible screen at the same
// place; "flush" shows what was copied since the last flush.
class TransitionRun {
  public:
    TransitionRun(const TransitionContext& context, FrameClock& clock, TransitionScratch& scratch,
                  RandomGenerator& random, TransitionTiming timing);

    Surface& older;        // the screen before the change; kinds 15 and 16 write into it
    const Surface& newer;  // the screen to show
    Surface& work;
    TransitionScratch& scratch;
    FrameClock& clock;
    const TransitionTiming timing;
    // The area the surfaces and the screen share: normally all of 800 x 600.
    const int width;
    const int height;

    // Copies `from` of `source` onto the visible screen with its top-left at
    // `to`, clipped to both.
    void CopyTo(const Surface& source, Rect from, Point to);
    void Copy(const Surface& source, Rect area) { CopyTo(source, area, {area.x, area.y}); }
    void CopyAll(const Surface& source);
    // Copies the shared area of one surface into another (not the screen).
    void CopySurface(const Surface& source, Surface& target) const;
    void Flush();
    // The check after every shown step. On a skip request the new screen is
    // shown at once, S019 is set when `markSkipped`, and the kind must leave.
    bool SkipRequested(bool markSkipped = true);

    std::uint64_t NowMs() const;
    void SleepThenPump(int milliseconds);
    void PumpMessages();
    // 0 .. 32767.
    int Random();

  private:
    void MarkChanged(Rect area);

    TransitionContext context_;
    RandomGenerator& random_;
    Rect changed_{};
};

}  // namespace varnok
