/*
 * Drives the main script from its read offset until a line has to wait, the script ends or the
 * step limit is met. Run fetches a line with ReadLine, which fills the line buffer from the cache
 * or straight from the text, and HandleLine then acts on its prepared form or its first character.
 * Commands go on to HandleCommand, which may ask for the buffer to be handled again. Ordinary text
 * clears needLine, and Run then hands it to the story typing. Positions live in the game state, so
 * a later call can resume where this one stopped.
 */
#include "script/Interpreter.hpp"

#include <algorithm>
#include <cstring>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "script/CommandDispatcher.hpp"
#include "script/ControlFlow.hpp"
#include "script/ScriptBuffer.hpp"
#include "script/StoryText.hpp"
#include "state/ShellState.hpp"

namespace varnok {

namespace {

// The end of the line that starts at `offset`: the offset of its NUL, or the
// end of the script.
std::size_t LineEnd(std::string_view script, std::size_t offset) {
    const std::size_t nul = script.find('\0', offset);
    return nul == std::string_view::npos ? script.size() : nul;
}

}  // namespace

// Looks for "}:" anywhere in the text, not just at line starts, and compares everything up to the
// NUL. In "a", NUL, "}:end", NUL the name "end" gives 2, the offset of the brace; "}:end2" does
// not match it. A negative `from` searches from the start.
std::int32_t FindNamedBlockEnd(std::string_view script, std::int32_t from, std::string_view name) {
    std::size_t position = static_cast<std::size_t>(std::max(from, 0));
    while ((position = script.find("}:", position)) != std::string_view::npos) {
        const std::size_t nameStart = position + 2;
        const std::string_view rest =
            script.substr(nameStart, LineEnd(script, nameStart) - nameStart);
        if (sjis::EqualsIgnoreCase(rest, name)) return static_cast<std::int32_t>(position);
        position += 2;
    }
    return -1;
}

void Interpreter::Run() {
    ScriptPosition& script = parts_.state.script;
    int traceSteps = traceMode ? 1 : 0;
    int stepsLeft = kStepsPerCall;
    for (;;) {
        // The one trace step is spent once a line has been handled, so the next pass stops here.
        // Setting needLine makes the following call read a new line even if this one was still
        // being typed.
        if (traceMode && traceSteps == 0) {
            script.needLine = true;
            parts_.shell.sleepCounter = -1;
            return;
        }
        // A script that loops without ever waiting must not hold the game:
        // the call ends between lines and the next idle pass goes on from
        // there, so input, the timer and a close request are served between.
        if (--stepsLeft < 0) return;
        Flow flow;
        if (!script.needLine) {
            flow = Flow::Continue;  // story text still being typed
        } else {
            if (!ReadLine()) return;
            flow = HandleLine();
            // Again means the buffer now holds another line to run. It is handled without
            // ReadLine, which would overwrite it, and counts as part of the same step.
            while (flow == Flow::Again)
                flow = HandleLine();
            if (traceMode) --traceSteps;
            if (flow == Flow::Return) return;
            // needLine still set means the line was dealt with completely; only a line that
            // cleared it goes on to the typing below.
            if (script.needLine) continue;
        }
        // Story text: type it from the line position.
        switch (parts_.story.TypeText()) {
            case StoryText::TypeOutcome::LineFinished:
                if (parts_.shell.skipMode != 0) continue;
                return;
            case StoryText::TypeOutcome::NextLineNow:
                continue;
            case StoryText::TypeOutcome::WaitSet:
            case StoryText::TypeOutcome::CharacterDelay:
                return;
        }
    }
}

bool Interpreter::ReadLine() {
    ScriptPosition& script = parts_.state.script;
    parts_.story.BeginLine();
    lineForm_ = nullptr;
    script.lineOffset = script.readOffset;
    script.linePosition = 0;
    // At the end of the script a pending call is returned from, but this pass still stops: false
    // makes Run return, and the caller's script goes on with the next Run.
    if (script.readOffset >= script.size) {
        if (parts_.state.callStack.depth > 0) parts_.flow.Return(ReturnCause::EndOfScript);
        return false;
    }
    const std::string_view text = parts_.script.TextView();
    const std::size_t start = static_cast<std::size_t>(script.readOffset);
    if (lineCacheEnabled) {
        if (const CachedLine* cached =
                cache_.Line(parts_.script, script.readOffset, parts_.commands.Table())) {
            if (cached->cut)
                WarnLongLine(script.readOffset, static_cast<std::size_t>(cached->fullLength));
            const auto length = static_cast<std::size_t>(cached->length);
            // The cached length is already cut to leave room for the NUL. The read offset moves on
            // before the line is handled, so a handler that sets it, as a block skip does, has the
            // last word.
            std::memcpy(script.line.data(), text.data() + start, length);
            script.line[length] = '\0';
            script.readOffset = cached->next;
            lineForm_ = &cached->form;
            return true;
        }
    }
    // Reached when the cache is off or has no line to give; it must leave the same buffer and read
    // offset as the cached path.
    const std::size_t end = LineEnd(text, start);
    std::size_t length = end - start;
    if (length > kLineBufferSize - 1) {
        WarnLongLine(script.readOffset, length);
        length = sjis::CutToFit(text.substr(start, length), kLineBufferSize - 1).size();
    }
    std::memcpy(script.line.data(), text.data() + start, length);
    script.line[length] = '\0';
    // The last line may lack a NUL. In a 10-byte script ending without one, end is 10 and the
    // offset stays at 10 instead of 11, which the next ReadLine takes as the end.
    script.readOffset = static_cast<std::int32_t>(std::min(end + 1, text.size()));
    return true;
}

Interpreter::Flow Interpreter::HandleLine() {
    ScriptPosition& script = parts_.state.script;
    // The form belongs to what the buffer holds now; whatever the line does,
    // the next line needs its own.
    const LineForm* form = lineForm_;
    lineForm_ = nullptr;
    if (form) {
        // The line buffer holds exactly the form's text.
        const std::string_view line(script.line.data(), static_cast<std::size_t>(form->length));
        switch (form->kind) {
            case LineForm::Kind::Assignment:
                parts_.flow.Assign(form->assignment);
                return Flow::Continue;
            case LineForm::Kind::Command:
                return HandleCommand(line, form);
            case LineForm::Kind::BlockStart:
                // The prepared target holds only for the read offset it was computed from; with
                // another offset the line is worked out from its text below.
                if (script.readOffset != form->blockFrom) break;
                script.readOffset = form->blockTo;
                return Flow::Continue;
            case LineForm::Kind::Plain:
                break;
        }
    }
    const std::string_view line = script.Line();
    const char first = line.empty() ? '\0' : line[0];
    switch (first) {
        case '\0':
            parts_.story.BlankLine();
            return Flow::Continue;
        case '!':
            parts_.flow.Assign(line.substr(1));
            return Flow::Continue;
        // These lines do nothing when reached. That lets a block skip land on the closing "}" line
        // itself.
        case ':':
        case ';':
        case '}':
            return Flow::Continue;
        case '{':
            script.readOffset = BlockSkipTarget(line, parts_.script.TextView(), script.readOffset);
            return Flow::Continue;
        case '@':
        case '*':
            return HandleCommand(line, nullptr);
        case '+':
        case '\\':
        case '~':
            parts_.story.BeginClickWait(first == '+'    ? WaitKind::ClearPageNoIcon
                                        : first == '\\' ? WaitKind::ClearPage
                                                        : WaitKind::ClearPageKeepVoice);
            script.linePosition += 1;
            return Flow::Return;
        case '=':
            // Skipping passes over this wait, while the three page-clearing waits above are begun
            // even then.
            if (parts_.shell.skipMode != 0) return Flow::Continue;
            parts_.story.BeginClickWait(WaitKind::KeepPage);
            return Flow::Return;
        case '>':
            return parts_.story.SpeakerLine() ? Flow::Continue : Flow::Return;
        default:
            // Nothing is typed here: clearing needLine sends Run to TypeText, and keeps later
            // calls on this line while it stays cleared.
            script.needLine = false;
            return Flow::Continue;
    }
}

// Turns the dispatcher's result into a flow: 0 goes on to the next line, 2 handles the buffer
// again, and other values end the call. A null form makes the dispatcher match the keyword from
// the text.
Interpreter::Flow Interpreter::HandleCommand(std::string_view line, const LineForm* form) {
    const std::uint64_t epoch = cache_.Epoch();
    switch (form ? parts_.commands.DispatchPrepared(line, form->command, form)
                 : parts_.commands.Dispatch(line)) {
        case 0:
            return Flow::Continue;
        case 2:
            // The if command put its guarded line into the buffer; its form
            // was worked out with the if line's.
            if (form && form->conditional &&
                form->conditional->action == ConditionalForm::Action::RunAgain &&
                cache_.Epoch() == epoch)
                lineForm_ = &form->conditional->guarded;
            return Flow::Again;
        default:
            return Flow::Return;
    }
}

// A name ends at "(" or at the end of the line, so "{:end(x)" looks for "}:end". Without a name,
// only the first byte of each line is tested, starting at `from`, which must therefore be a line
// start. Nested blocks are not counted: the first "}" line ends the skip.
std::int32_t BlockSkipTarget(std::string_view line, std::string_view script, std::int32_t from) {
    if (line.size() > 1 && line[1] == ':') {
        const std::string_view name = line.substr(2, line.find('(', 2) - 2);
        const std::int32_t end = FindNamedBlockEnd(script, from, name);
        return end < 0 ? kPastEndOfScript : end;
    }
    std::size_t position = static_cast<std::size_t>(from);
    while (position < script.size()) {
        if (script[position] == '}') return static_cast<std::int32_t>(position);
        position = LineEnd(script, position) + 1;
    }
    return kPastEndOfScript;
}

void Interpreter::WarnLongLine(std::int32_t lineOffset, std::size_t length) {
    const std::string scriptName(parts_.state.script.currentName.View());
    const auto key = std::make_pair(scriptName, lineOffset);
    // One warning per script name and offset, since a looping script reads the same line again and
    // again.
    if (std::find(warnedLongLines_.begin(), warnedLongLines_.end(), key) != warnedLongLines_.end())
        return;
    warnedLongLines_.push_back(key);
    const std::string_view text = parts_.script.TextView().substr(0, lineOffset);
    const auto lineNumber = std::count(text.begin(), text.end(), '\0') + 1;
    parts_.diagnostics.Warning("script \"" + sjis::ToUtf8(scriptName) + "\" line " +
                               std::to_string(lineNumber) + " is " + std::to_string(length) +
                               " bytes long; cut to 2047");
}

}  // namespace varnok
