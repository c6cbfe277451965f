#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "script/StoryText.hpp"
#include "text/TextParts.hpp"

namespace varnok {

class BlockingHost;
class RandomGenerator;
class TextWindow;

// The story-text side of the interpreter: it types text lines character by
// character into the text window, expands inline tags and substitutions,
// paces the characters, sets the waits of the wait lines and resolves them,
// and writes the backlog and the page history as it goes.
class MessageFlow final : public StoryText {
  public:
    MessageFlow(const TextParts& parts, TextWindow& window, RandomGenerator& random);

    void BeginLine() override;
    TypeOutcome TypeText() override;
    void BlankLine() override;
    bool SpeakerLine() override;
    void BeginClickWait(WaitKind kind) override;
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

  private:
    // TypeText's steps.
    // nullopt: typing goes on after the tag.
    std::optional<TypeOutcome> InlineTag(std::string_view line, int& position);
    // A "%" pause of N ticks (10 without a number); none while skipping.
    TypeOutcome Pause(std::string_view line, int& position, bool skipping);
    TypeOutcome FinishLine();
    // ▼ (wait, then clear), ▽ (clear) and 〓 (wait, keep the page); nullopt
    // for any other character.
    std::optional<TypeOutcome> PageMark(std::uint32_t code, int& position);
    // "＄" and a full-width digit: the string slot is typed in its place.
    bool SlotMark(std::string_view line, int& position);
    void Ruby(std::string_view text);
    void TypeCharacter(std::string_view character);
    bool PaceAfterCharacter();
    void Insert(std::string_view text);
    std::int32_t AutoSpeed() const;

    TextParts parts_;
    TextWindow& window_;
    RandomGenerator& random_;
};

}  // namespace varnok
