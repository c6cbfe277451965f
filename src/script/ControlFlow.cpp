#include "script/ControlFlow.hpp"

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "resources/ScriptLoader.hpp"
#include "script/Expressions.hpp"

namespace varnok {

namespace {

// "name" or "name:label", the name ending at the first blank or ":".
struct NamedTarget {
    std::string_view name;
    std::optional<std::string_view> label;
};

NamedTarget SplitTarget(std::string_view argument) {
    NamedTarget target;
    const std::size_t end = argument.find_first_of(" :");
    target.name = argument.substr(0, end);
    if (end != std::string_view::npos) {
        const std::size_t colon = argument.find(':', end);
        if (colon != std::string_view::npos) target.label = argument.substr(colon + 1);
    }
    return target;
}

}  // namespace

std::optional<std::int32_t> FindLabel(std::string_view script, std::string_view name) {
    std::size_t position = 0;
    while ((position = script.find(':', position)) != std::string_view::npos) {
        const std::size_t start = position + 1;
        std::size_t lineEnd = script.find('\0', start);
        if (lineEnd == std::string_view::npos) lineEnd = script.size();
        if (sjis::EqualsIgnoreCase(script.substr(start, lineEnd - start), name))
            return static_cast<std::int32_t>(std::min(lineEnd + 1, script.size()));
        position = start;
    }
    return std::nullopt;
}

void GotoLabel(Engine& engine, std::string_view name) {
    if (auto offset = FindLabel(engine.mainScript.TextView(), name)) {
        engine.mainScript.readOffset = *offset;
        engine.mainScript.needLine = true;
    }
}

void LeaveExtraMode(Engine& engine) {
    // The CG viewer's scene replay and the recollection each take their
    // player back here once they exist; outside them nothing happens.
    (void)engine;
}

void ReturnFromScript(Engine& engine, ReturnCause cause) {
    CallStack& stack = engine.callStack;
    if (stack.depth <= 0) {
        if (cause == ReturnCause::EndCommand) LeaveExtraMode(engine);
        return;
    }
    stack.depth -= 1;
    const CallStack::Frame& frame = stack.frames[static_cast<std::size_t>(stack.depth)];
    const std::string name(frame.scriptName.View());
    LoadScript(engine, name, ScriptTarget::Main);
    engine.mainScript.currentName.Assign(name);
    engine.mainScript.readOffset = frame.readOffset;
    engine.mainScript.needLine = true;
}

void CallScript(Engine& engine, std::string_view argument) {
    CallStack& stack = engine.callStack;
    if (stack.depth >= kCallStackFrames) {
        engine.diagnostics.Warning("call to \"" + sjis::ToUtf8(argument) + "\" from \"" +
                                   sjis::ToUtf8(engine.mainScript.currentName.View()) +
                                   "\" refused: calls are nested 9 deep already");
        return;
    }
    const NamedTarget target = SplitTarget(argument);
    CallStack::Frame& frame = stack.frames[static_cast<std::size_t>(stack.depth)];
    frame.readOffset = engine.mainScript.readOffset;
    frame.scriptName = engine.mainScript.currentName;

    bool loaded;
    if (!target.name.empty() && target.name[0] == '$') {
        const char digit = target.name.size() > 1 ? target.name[1] : '0';
        const int slot = (digit >= '0' && digit <= '9') ? digit - '0' : 0;
        const std::string name(engine.variables.strings[static_cast<std::size_t>(slot)].View());
        engine.mainScript.currentName.Assign(name);
        loaded = LoadScript(engine, name, ScriptTarget::Main);
    } else {
        loaded = LoadScript(engine, target.name, ScriptTarget::Main);
        if (loaded) engine.mainScript.currentName.Assign(target.name);
    }
    if (loaded) {
        engine.ResetWaits();
        stack.depth += 1;
    }
    if (target.label) GotoLabel(engine, *target.label);
}

void ChainScript(Engine& engine, std::string_view argument) {
    const NamedTarget target = SplitTarget(argument);
    engine.callStack.depth = 0;
    engine.mainScript.currentName.Assign(target.name);
    engine.ResetWaits();
    LoadScript(engine, target.name, ScriptTarget::Main);
    if (target.label) GotoLabel(engine, *target.label);
}

void AssignLine(Engine& engine, std::string_view text) {
    ExpressionEvaluator evaluator(engine.variables, engine.random);
    if (evaluator.Assign(text)) engine.UpdateCommandAvailability();
}

}  // namespace varnok
