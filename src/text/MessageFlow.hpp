#pragma once

#include "script/Variables.hpp"

namespace varnok {

constexpr int kReadMarkLimit = 80000;

class Engine;

// The story-text side of the interpreter: the lines it hands over (text,
// blank lines, speaker names and the four wait lines) and the waits they set.
class MessageFlow {
  public:
    explicit MessageFlow(Engine& engine) : engine_(engine) {}

    enum class TypeOutcome {
        LineFinished,    // the line is done; the interpreter reads the next one
        WaitSet,         // a wait was set; the interpreter returns
        CharacterDelay,  // a character was typed and its delay runs in WaitTicks
    };

    // Types the current line from its line position.
    TypeOutcome TypeText();
    void BlankLine();
    // A ">" line; returns true when the interpreter goes on with the next line.
    bool SpeakerLine();
    // The wait lines "\" (kind 1), "~" (4), "+" (5) and "=" (2).
    void BeginClickWait(int kind);
    // What a click, auto mode or skip mode does to the pending click wait.
    void ResolveClickWait();

    // Ticks before auto mode answers the pending click wait.
    void ComputeAutoWait();
    // Auto mode's countdown, run by the timer; true when the wait ends now.
    bool AutoAdvanceTick();

    int charDelay = 1;  // per-character delay in timer ticks
    int pageChars = 0;  // characters typed since the page was cleared
    int autoWaitTicks = 0;
    // The "mark" command: notes that the passage n has been read.
    void Mark(int n);

    FlagBank<10240 * 8> readMarks;  // kept in the system data and in saves
    bool readFlag = false;          // the text at the current mark was read before
    bool finishFast = false;        // show the rest of the line without per-character delays
    bool inlineName = false;        // the speaker name is being typed as text

  private:
    Engine& engine_;
};

}  // namespace varnok
