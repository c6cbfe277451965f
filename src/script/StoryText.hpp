#pragma once

#include <string_view>

#include "state/GameState.hpp"

namespace varnok {

// What the interpreter hands story lines to: the typing of text lines and
// the line kinds that shape the page.
class StoryText {
  public:
    enum class TypeOutcome {
        LineFinished,    // the line is done; the interpreter reads the next one
        WaitSet,         // a wait was set or the line asks for a pause; the interpreter returns
        CharacterDelay,  // a character was typed and its delay runs in the wait ticks
        NextLineNow,     // the line is done and the next one follows in this pass
    };

    virtual ~StoryText() = default;
    // A new line is about to be read.
    virtual void BeginLine() = 0;
    // Types the current line from its line position.
    virtual TypeOutcome TypeText() = 0;
    virtual void BlankLine() = 0;
    // A ">" line; returns true when the interpreter goes on at once.
    virtual bool SpeakerLine() = 0;
    // The wait lines "\", "~", "+" and "=".
    virtual void BeginClickWait(WaitKind kind) = 0;
};

}  // namespace varnok
