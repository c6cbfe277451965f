#pragma once

#include <cstdint>

namespace varnok {

class BlockingHost;

// The millisecond pacing of effects. Frame-based effects ask WaitNextFrame
// how many frames have passed and advance by that many steps, so a slow
// machine finishes on time by showing fewer frames; step-based effects wait
// for a deadline taken at the start of each step. Both keep window messages
// flowing, so input can ask the effect to finish.
class FrameClock {
  public:
    explicit FrameClock(BlockingHost& host) : host_(host) {}

    // Makes now the base of the next frame.
    void Start();
    // Processes pending window messages, then sleeps to the end of the frame
    // that is due and returns how many frames of `periodMs` have passed since
    // the base (at least 1). The base moves on by those frames.
    int WaitNextFrame(int periodMs);
    // Sleeps until the clock reaches `deadlineMs` (not at all when it has
    // passed), then processes pending window messages.
    void WaitUntilTick(std::uint64_t deadlineMs);
    std::uint64_t NowMs() const;

  private:
    BlockingHost& host_;
    std::uint64_t baseMs_ = 0;
};

}  // namespace varnok
