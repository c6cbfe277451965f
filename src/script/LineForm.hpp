#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "script/CommandDispatcher.hpp"
#include "script/CompiledExpression.hpp"

namespace varnok {

struct ConditionalForm;

// What a script line means, worked out once from its text: the parts of its
// handling that depend on nothing but the text and the script it stands in.
// Everything that depends on the game's state is still done when the line
// runs. A form is only valid for the exact text it was made from.
struct LineForm {
    enum class Kind : std::uint8_t {
        Plain,       // handled from its text each time (story text, waits, labels...)
        Assignment,  // "!" line
        Command,     // "@" or "*" line
        BlockStart,  // "{" line read from the script
    };

    LineForm();
    ~LineForm();
    LineForm(LineForm&&) noexcept;
    LineForm& operator=(LineForm&&) noexcept;

    Kind kind = Kind::Plain;
    std::int32_t length = 0;            // of the text it was made from
    int command = -1;                   // Command: the keyword's number, -1 when none matches
    CompiledAssignment assignment;      // Assignment, and the calc command
    std::optional<std::int32_t> label;  // go: where the label leads, nullopt when missing
    std::unique_ptr<ConditionalForm> conditional;  // the if command
    std::int32_t blockFrom = 0;  // BlockStart: the read offset the skip was worked out from
    std::int32_t blockTo = 0;    // and the read offset it lands on
};

// The if command: its condition, and what it does when the condition holds.
struct ConditionalForm {
    enum class Action : std::uint8_t {
        Stop,      // nothing: the closing ")" is missing or the guarded line too long
        RunAgain,  // the guarded line goes into the line buffer and is handled again
        Jump,      // the rest of the line is a label
    };
    CompiledCondition condition;
    Action action = Action::Stop;
    std::size_t actionStart = 0;  // RunAgain: the guarded line within the line
    std::size_t actionLength = 0;
    LineForm guarded;                   // RunAgain: the guarded line's form
    std::optional<std::int32_t> label;  // Jump
};

// The command numbers whose handling a form prepares.
constexpr int kGoCommand = 3;
constexpr int kCalcCommand = 11;
constexpr int kIfCommand = 12;

// The form of `line` (as the line buffer holds it) in `script`; `next` is the
// read offset after the line when it was read from the script, or -1 for a
// line the if command put into the line buffer.
LineForm CompileLine(std::string_view line, std::string_view script, std::int32_t next,
                     const CommandTable& commands);

}  // namespace varnok
