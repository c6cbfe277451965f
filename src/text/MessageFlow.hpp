#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/FixedText.hpp"
#include "script/Variables.hpp"

namespace varnok {

constexpr int kReadMarkLimit = 80000;

class Engine;

// The story-text side of the interpreter: it types text lines character by
// character into the text window, expands inline tags and substitutions,
// paces the characters, sets the waits of the wait lines and resolves them,
// and writes the backlog and the page history as it goes.
class MessageFlow {
  public:
    explicit MessageFlow(Engine& engine) : engine_(engine) {}

    enum class TypeOutcome {
        LineFinished,    // the line is done; the interpreter reads the next one
        WaitSet,         // a wait was set or the line asks for a pause; the interpreter returns
        CharacterDelay,  // a character was typed and its delay runs in WaitTicks
        NextLineNow,     // the line is done and the next one follows in this pass
    };

    // Types the current line from its line position.
    TypeOutcome TypeText();
    void BlankLine();
    // A ">" line; returns true when the interpreter goes on at once.
    bool SpeakerLine();
    // The wait lines "\" (kind 1), "~" (4), "+" (5) and "=" (2).
    void BeginClickWait(int kind);
    // What a click, auto mode or skip mode does to the pending click wait.
    void ResolveClickWait();

    // Ticks before auto mode answers the pending click wait.
    void ComputeAutoWait();
    // Auto mode's countdown, run by the timer; true when the wait ends now.
    bool AutoAdvanceTick();
    // The "mark" command: notes that the passage n has been read.
    void Mark(int n);
    // The "cv" command (`command`) and the voice tag.
    void PlayScriptVoice(std::string_view name, bool command);

    // The backlog and page-history writes.
    void AppendBacklog(std::string_view bytes);
    void EndBacklogLine();
    void RecordPage(bool provisional);

    // The message state; the cursor is the text page's.
    bool wide = false;        // every character advances 3 columns
    int colourNumber = 0;     // the last colour tag's number
    int charDelay = 1;        // per-character delay in timer ticks
    bool finishFast = false;  // show the rest without per-character delays
    bool inlineName = false;  // the speaker name is being typed as text
    int pageChars = 0;        // characters typed since the page was cleared
    int autoWaitTicks = 0;
    bool justWrapped = false;  // the current line began with an automatic break
    FixedText<64> speakerName;
    FixedText<64> insertBuffer;  // substituted text being typed
    std::size_t insertPosition = 0;
    FixedText<64> lastVoice;
    FixedText<256> pageVoices;  // the page's voice names, each followed by a space

    FlagBank<10240 * 8> readMarks;  // kept in the system data and in saves
    bool readFlag = false;          // the text at the current mark was read before

  private:
    // TypeText's steps.
    // nullopt: typing goes on after the tag.
    std::optional<TypeOutcome> InlineTag(std::string_view line, int& position);
    void Ruby(std::string_view text);
    void TypeCharacter(std::string_view character);
    bool PaceAfterCharacter();
    void Insert(std::string_view text);

    Engine& engine_;
};

}  // namespace varnok
