/*
 * Moves the script's reading position and keeps the stack of return points. A jump only sets the
 * offset, while calls, returns and chaining also have the host load another script. The order
 * around each load matters, because labels are searched in the script that is loaded at that
 * moment.
 */
#include "script/ControlFlow.hpp"

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "script/ScriptBuffer.hpp"
#include "script/ScriptHost.hpp"
#include "state/GameState.hpp"

namespace varnok {

void ScriptFlow::GotoLabel(std::string_view name) {
    GotoFoundLabel(FindLabel(script_.TextView(), name));
}

void ScriptFlow::GotoFoundLabel(std::optional<std::int32_t> offset) {
    if (offset) {
        state_.script.readOffset = *offset;
        state_.script.needLine = true;
    }
}

void ScriptFlow::Return(ReturnCause cause) {
    CallStack& stack = state_.callStack;
    // With nothing to return to, an end command leaves extra mode, while reaching the end of a
    // script changes nothing.
    if (stack.depth <= 0) {
        if (cause == ReturnCause::EndCommand) host_.LeaveExtraMode();
        return;
    }
    stack.depth -= 1;
    const CallStack::Frame& frame = stack.frames[static_cast<std::size_t>(stack.depth)];
    const std::string name(frame.scriptName.View());
    host_.LoadMainScript(name);
    state_.script.currentName.Assign(name);
    // Set after the load, so the saved offset stands whatever the load does to the position.
    state_.script.readOffset = frame.readOffset;
    state_.script.needLine = true;
}

void ScriptFlow::Call(std::string_view argument) {
    const ScriptTarget target = SplitScriptTarget(argument);
    CallScript(target.name);
    if (target.label) GotoLabel(*target.label);
}

bool ScriptFlow::CallScript(std::string_view name) {
    CallStack& stack = state_.callStack;
    ScriptPosition& position = state_.script;
    if (stack.depth >= kCallStackFrames) {
        diagnostics_.Warning("call to \"" + sjis::ToUtf8(name) + "\" from \"" +
                             sjis::ToUtf8(position.currentName.View()) +
                             "\" refused: calls are nested 9 deep already");
        return false;
    }
    // The frame is filled above the current depth and counts only once depth is raised after a
    // successful load, so a failed load leaves the stack as deep as before.
    CallStack::Frame& frame = stack.frames[static_cast<std::size_t>(stack.depth)];
    frame.readOffset = position.readOffset;
    frame.scriptName = position.currentName;

    bool loaded;
    if (!name.empty() && name[0] == '$') {
        // "$3" takes the script name from string slot 3; a lone "$" or a character that is no
        // digit takes slot 0.
        const char digit = name.size() > 1 ? name[1] : '0';
        const int slot = (digit >= '0' && digit <= '9') ? digit - '0' : 0;
        const std::string slotName(state_.variables.strings[static_cast<std::size_t>(slot)].View());
        position.currentName.Assign(slotName);
        loaded = host_.LoadMainScript(slotName);
    } else {
        loaded = host_.LoadMainScript(name);
        if (loaded) position.currentName.Assign(name);
    }
    if (loaded) {
        host_.ResetWaits();
        stack.depth += 1;
    }
    return loaded;
}

void ScriptFlow::Chain(std::string_view argument) {
    const ScriptTarget target = SplitScriptTarget(argument);
    // Chaining drops every return point, so a later Return finds an empty stack.
    state_.callStack.depth = 0;
    state_.script.currentName.Assign(target.name);
    host_.ResetWaits();
    host_.LoadMainScript(target.name);
    // Must follow the load, as GotoLabel searches the text of the running script.
    if (target.label) GotoLabel(*target.label);
}

void ScriptFlow::Assign(std::string_view text) {
    if (Evaluator().Assign(text)) host_.SaveLoadValuesChanged();
}

ExpressionEvaluator ScriptFlow::Evaluator() {
    return {state_.variables, random_};
}

}  // namespace varnok
