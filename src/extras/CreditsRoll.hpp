#pragma once

#include <string_view>

#include "core/Surface.hpp"
#include "extras/ExtrasParts.hpp"
#include "extras/format/CreditsRollLayout.hpp"

namespace varnok {

class GlyphSource;

// The credits roll of the `roll` command: its data script's blocks of text
// fade in and out in a rectangle over changing pictures, with music and
// timed waits, in screen mode 3. It runs to its end inside the command,
// pumping window messages; only Control pauses or ends it early.
class CreditsRoll {
  public:
    explicit CreditsRoll(const ExtrasParts& parts) : parts_(parts) {}

    void Run(std::string_view scriptName);

    // 2 pauses, 3 resumes, 1 aborts, 0 aborts when the roll lets it.
    void Control(int kind);
    bool Running() const { return running_; }
    bool Paused() const { return paused_; }

  private:
    // One warning naming the roll file for each limit its script met.
    void WarnOfLimits(std::string_view scriptName, const RollScriptLimits& limits);
    void Walk(const RollStep& step, GlyphSource& face);
    void ShowPicture(const RollPicture& picture);
    void Put(RollPut::Mode mode, GlyphSource& face);
    void Erase(bool fade);
    void Wait(const RollWait& wait);
    // The block over the scene under the rectangle, into text_.
    void Compose(GlyphSource& face);
    // Fades the rectangle of the screen towards `target` (text_ for a put,
    // the scene for an erase), drawing each frame on the display.
    void FadeRectangle(bool toText, bool stopOnAbort);
    void ShowScreen();

    ExtrasParts parts_;
    RollBlock block_;
    RollClock clock_;
    Surface text_, blend_;
    bool running_ = false;
    bool abortable_ = false;
    bool abortRequested_ = false;
    bool paused_ = false;
};

}  // namespace varnok
