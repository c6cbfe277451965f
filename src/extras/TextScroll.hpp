#pragma once

#include <functional>

#include "extras/ExtrasParts.hpp"

namespace varnok {

// The text scroll of the `sroll` command: the lines of the "sroll" data
// script rise over black, one pixel a 30 ms frame, in screen mode 5 with the
// interface locked. It runs to its end inside the command; a click ends it
// early once flag E999 is set (the game has been cleared), the quit
// question always.
class TextScroll {
  public:
    // `lockChanged` is told when the interface lock is set or cleared.
    TextScroll(const ExtrasParts& parts, std::function<void()> lockChanged)
        : parts_(parts), lockChanged_(std::move(lockChanged)) {}

    void Run();
    void Stop(bool force);
    bool Running() const { return running_; }

  private:
    ExtrasParts parts_;
    std::function<void()> lockChanged_;
    bool running_ = false;
    bool stopRequested_ = false;
};

}  // namespace varnok
