/*
 * Carries out the commands that decide which script line comes next, along with assignment and
 * sleeping. Jumps, calls and assignments go through engine.flow, while ComputedJump and Switch
 * search the script text themselves and move readOffset. That text is a run of lines each ended by
 * a zero byte, and readOffset has to land on the start of a line. Where a call carries a prepared
 * form, the handler uses it instead of parsing the text again, and both ways must give the same
 * result.
 */
#include <algorithm>
#include <cstring>

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "script/ControlFlow.hpp"
#include "script/Expressions.hpp"
#include "script/Interpreter.hpp"
#include "script/LineForm.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

// Gives the offset of the zero byte ending the line, or the text size for a last line without one.
// Callers add 1 to reach the next line, which may then lie past the end, so they test against the
// size before reading.
std::size_t LineEnd(std::string_view text, std::size_t offset) {
    const std::size_t nul = text.find('\0', offset);
    return nul == std::string_view::npos ? text.size() : nul;
}

// The start of the next line at or after `from` whose first byte is `lead`.
std::optional<std::size_t> NextLineStartingWith(std::string_view text, std::size_t from,
                                                char lead) {
    for (std::size_t position = from; position < text.size();
         position = LineEnd(text, position) + 1)
        if (text[position] == lead) return position;
    return std::nullopt;
}

ExpressionEvaluator Evaluator(Engine& engine) {
    return engine.flow.Evaluator();
}

}  // namespace

int Go(Engine& engine, const CommandCall& call) {
    // A prepared form holds a label already looked up; without one, the name is searched for now.
    if (call.form)
        engine.flow.GotoFoundLabel(call.form->label);
    else
        engine.flow.GotoLabel(call.args);
    return kContinue;
}

namespace {

// The if command with its line worked out before: the same steps as below.
int PreparedIf(Engine& engine, const CommandCall& call, const ConditionalForm& form) {
    if (!engine.flow.Condition(form.condition)) return kStop;
    switch (form.action) {
        case ConditionalForm::Action::Stop:
            return kStop;
        case ConditionalForm::Action::RunAgain: {
            auto& buffer = engine.state.script.line;
            // memmove allows source and target to overlap, as they do when the line being handled
            // already lies in this buffer.
            std::memmove(buffer.data(), call.line.data() + form.actionStart, form.actionLength);
            buffer[form.actionLength] = '\0';
            return kRunAgain;
        }
        case ConditionalForm::Action::Jump:
            engine.flow.GotoFoundLabel(form.label);
            return kStop;
    }
    return kStop;
}

}  // namespace

int If(Engine& engine, const CommandCall& call) {
    if (call.form && call.form->conditional)
        return PreparedIf(engine, call, *call.form->conditional);
    if (!Evaluator(engine).Condition(call.args)) return kStop;
    const std::string_view line = call.line;
    // The closing bracket has to lie within 200 bytes of the condition's start at offset 4;
    // otherwise the command does nothing, even though the condition held.
    const std::size_t searchEnd = std::min<std::size_t>(line.size(), 4 + 200);
    std::size_t close = line.find(')', 4);
    if (close == std::string_view::npos || close >= searchEnd) return kStop;
    std::size_t rest = close + 1;
    while (rest < line.size() && line[rest] == ' ')
        ++rest;
    const std::string_view action = line.substr(std::min(rest, line.size()));
    // One of these three lead bytes marks a command to run; anything else is taken as the name of
    // a label to jump to.
    if (!action.empty() && (action[0] == '*' || action[0] == '@' || action[0] == '!')) {
        // With its zero byte the command takes at most 200 bytes of the buffer. A longer one is
        // dropped, not shortened.
        if (action.size() > 199) return kStop;
        // The guarded command becomes the line to handle.
        auto& buffer = engine.state.script.line;
        std::memmove(buffer.data(), action.data(), action.size());
        buffer[action.size()] = '\0';
        return kRunAgain;
    }
    engine.flow.GotoLabel(action);
    return kStop;
}

int ComputedJump(Engine& engine, const CommandCall& call) {
    ScriptPosition& script = engine.state.script;
    const std::string_view text = engine.mainScript.TextView();
    // A line of more than five bytes has at least six, so substr(6) is in range and at worst
    // empty. A bare cjmp uses the flag SetName leaves: block 0 for the default names, block 1 for
    // changed ones.
    const bool hasArgument = call.line.size() > 5;
    const std::int32_t k = hasArgument ? Evaluator(engine).Evaluate(call.line.substr(6))
                                       : engine.state.variables.S(SystemValue::NamesChanged);
    if (k < 0) return kContinue;
    const auto closing =
        NextLineStartingWith(text, static_cast<std::size_t>(script.readOffset), '}');
    // The 2 counts the '}' and the zero byte after it, so the script goes on with the line behind
    // the block.
    const std::size_t end = closing ? *closing + 2 : static_cast<std::size_t>(kPastEndOfScript);
    std::size_t from = static_cast<std::size_t>(script.readOffset);
    // Counts '{' lines until the k-th, from 0. With lines "{", "A", "{", "B", "}" at offsets 0, 2,
    // 4, 6 and 8 and reading from 0, k = 1 stops at the '{' at 4 and sets readOffset to 6, the
    // line "B". k = 2 finds no further block and goes to 10, past the '}'.
    for (std::int32_t i = 0;; ++i) {
        const auto open = NextLineStartingWith(text, from, '{');
        if (!open || *open > end) {
            script.readOffset = static_cast<std::int32_t>(end);
            break;
        }
        if (i == k) {
            script.readOffset = static_cast<std::int32_t>(*open + 2);
            break;
        }
        from = LineEnd(text, *open) + 1;
    }
    return kContinue;
}

int Switch(Engine& engine, const CommandCall& call) {
    ScriptPosition& script = engine.state.script;
    const std::string_view text = engine.mainScript.TextView();
    const std::size_t start = static_cast<std::size_t>(script.readOffset);
    // "*switch" alone is seven bytes, so a longer line carries a block name.
    const bool named = call.line.size() > 7;
    ExpressionEvaluator evaluator = Evaluator(engine);
    if (!named) {
        const auto closing = NextLineStartingWith(text, start, '}');
        const std::size_t limit = closing ? *closing : static_cast<std::size_t>(kPastEndOfScript);
        for (std::size_t position = start; position < std::min(limit, text.size());
             position = LineEnd(text, position) + 1) {
            if (text[position] != '{') continue;
            const std::string_view caseLine =
                text.substr(position, LineEnd(text, position) - position);
            // Cases are tried in order and the first match wins. A bare "{" always matches, so
            // cases written after it are never reached.
            if (caseLine == "{" || (caseLine.size() > 1 && caseLine[1] == '(' &&
                                    evaluator.Condition(caseLine.substr(1)))) {
                script.readOffset = static_cast<std::int32_t>(LineEnd(text, position) + 1);
                return kStop;
            }
        }
        // Unlike ComputedJump, this stops on the '}' line itself, not behind it.
        script.readOffset = static_cast<std::int32_t>(limit);
        return kStop;
    }
    const std::string_view name = call.args;
    const std::int32_t limitOffset = FindNamedBlockEnd(text, script.readOffset, name);
    const std::size_t limit = limitOffset < 0 ? static_cast<std::size_t>(kPastEndOfScript)
                                              : static_cast<std::size_t>(limitOffset);
    std::size_t position = start;
    // Looks for "{:" anywhere in the text, not just at line starts, up to the end of the block
    // with this name.
    while ((position = text.find("{:", position)) != std::string_view::npos && position < limit) {
        const std::size_t nameStart = position + 2;
        const std::size_t lineEnd = LineEnd(text, nameStart);
        const std::string_view rest = text.substr(nameStart, lineEnd - nameStart);
        if (rest.size() >= name.size() &&
            sjis::EqualsIgnoreCase(rest.substr(0, name.size()), name)) {
            const std::string_view after = rest.substr(name.size());
            // The name must be followed by the line's end or a condition, so a switch on "a" takes
            // "{:a" or a true "{:a(...)", but not "{:ab".
            if (after.empty() || (after[0] == '(' && evaluator.Condition(after))) {
                script.readOffset = static_cast<std::int32_t>(std::min(lineEnd + 1, text.size()));
                return kStop;
            }
        }
        position = nameStart;
    }
    script.readOffset = static_cast<std::int32_t>(limit);
    return kStop;
}

int Call(Engine& engine, const CommandCall& call) {
    engine.flow.Call(call.args);
    return kStop;
}

int End(Engine& engine, const CommandCall&) {
    engine.flow.Return(ReturnCause::EndCommand);
    return kStop;
}

int Chain(Engine& engine, const CommandCall& call) {
    engine.flow.Chain(call.args);
    return kStop;
}

int Calc(Engine& engine, const CommandCall& call) {
    if (call.form)
        engine.flow.Assign(call.form->assignment);
    else
        engine.flow.Assign(call.args);
    return kContinue;
}

int BackTo(Engine& engine, const CommandCall&) {
    // Stores a script offset, not a line number, so the mark fits only the script it was taken in.
    engine.state.variables.S(SystemValue::BacktoMark) = engine.state.script.lineOffset;
    return kContinue;
}

int Sleep(Engine& engine, const CommandCall& call) {
    if (engine.shell.skipMode != 0 || engine.state.variables.S(SystemValue::AutoSpeed) != 0)
        return kContinue;
    // Integer division by 30: 100 gives 3 passes. Values from 0 to 29 give 0, which is stored as
    // -1 to keep the short sleep distinct from a counter of 0.
    const int passes = LeadingInteger(call.args) / 30;
    engine.shell.sleepCounter = passes == 0 ? -1 : passes;
    return kStop;
}

}  // namespace varnok::commands
