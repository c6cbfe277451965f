/*
 * Translates a script line into a form holding what can be settled from the text alone: parsed
 * expressions, the command number, label targets and block skips. CompileLine chooses by the first
 * character and passes commands to CompileCommand, which prepares extra parts for go, calc and if.
 * An if line compiles its guarded line through CompileLine again, so forms can nest.
 */
#include "script/LineForm.hpp"

#include <algorithm>

#include "script/Interpreter.hpp"
#include "script/format/CommandKeywords.hpp"
#include "script/format/ScriptLabels.hpp"

namespace varnok {

// The command numbers are positions in the keyword table. Reordering that table without changing
// them stops the build here instead of preparing the wrong command.
static_assert(kCommandKeywords[kGoCommand].keyword == "go " &&
              kCommandKeywords[kCalcCommand].keyword == "calc " &&
              kCommandKeywords[kIfCommand].keyword == "if ");

// Defined here, where ConditionalForm is complete, because the unique_ptr to it needs the full
// type to destroy it.
LineForm::LineForm() = default;
LineForm::~LineForm() = default;
LineForm::LineForm(LineForm&&) noexcept = default;
LineForm& LineForm::operator=(LineForm&&) noexcept = default;

namespace {

// As the if command reads its line: the ")" closing the condition within
// 200 bytes of byte 4, then blanks, then the guarded line or a label.
std::unique_ptr<ConditionalForm> CompileConditional(std::string_view line, std::string_view args,
                                                    std::string_view script,
                                                    const CommandTable& commands) {
    auto form = std::make_unique<ConditionalForm>();
    form->condition = CompileCondition(args);
    const std::size_t searchEnd = std::min<std::size_t>(line.size(), 4 + 200);
    const std::size_t close = line.find(')', 4);
    // In "@if (S001=1) @go x" the ")" is byte 11 and the action starts at byte 13. A ")" at byte
    // 203 still counts, one at 204 does not; the form then keeps its condition with the action
    // Stop.
    if (close == std::string_view::npos || close >= searchEnd) return form;
    std::size_t rest = close + 1;
    while (rest < line.size() && line[rest] == ' ')
        ++rest;
    rest = std::min(rest, line.size());
    const std::string_view action = line.substr(rest);
    if (!action.empty() && (action[0] == '*' || action[0] == '@' || action[0] == '!')) {
        if (action.size() > 199) return form;
        form->action = ConditionalForm::Action::RunAgain;
        form->actionStart = rest;
        form->actionLength = action.size();
        // The guarded line may be another if. Each level is shorter than the one around it, so the
        // recursion ends.
        form->guarded = CompileLine(action, script, -1, commands);
        return form;
    }
    // Whatever does not start with a command or assignment mark is looked up as a label, even an
    // empty rest.
    form->action = ConditionalForm::Action::Jump;
    form->label = FindLabel(script, action);
    return form;
}

void CompileCommand(LineForm& form, std::string_view line, std::string_view script,
                    const CommandTable& commands) {
    form.kind = LineForm::Kind::Command;
    form.command = MatchCommand(commands, line.substr(1));
    // An unknown keyword still yields a Command form, with number -1 and nothing else prepared.
    if (form.command < 0) return;
    const auto argsAt =
        static_cast<std::size_t>(commands[static_cast<std::size_t>(form.command)].argsAt);
    const std::string_view args = argsAt < line.size() ? line.substr(argsAt) : std::string_view{};
    switch (form.command) {
        case kGoCommand:
            form.label = FindLabel(script, args);
            break;
        case kCalcCommand:
            form.assignment = CompileAssignment(args);
            break;
        case kIfCommand:
            form.conditional = CompileConditional(line, args, script, commands);
            break;
        default:
            break;
    }
}

}  // namespace

LineForm CompileLine(std::string_view line, std::string_view script, std::int32_t next,
                     const CommandTable& commands) {
    LineForm form;
    form.length = static_cast<std::int32_t>(line.size());
    switch (line.empty() ? '\0' : line[0]) {
        case '!':
            form.kind = LineForm::Kind::Assignment;
            form.assignment = CompileAssignment(line.substr(1));
            break;
        case '{':
            // Without a read offset there is nowhere to skip from, so the line stays Plain.
            if (next >= 0) {
                form.kind = LineForm::Kind::BlockStart;
                form.blockFrom = next;
                form.blockTo = BlockSkipTarget(line, script, next);
            }
            break;
        case '@':
        case '*':
            CompileCommand(form, line, script, commands);
            break;
        default:
            break;
    }
    return form;
}

}  // namespace varnok
