#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "script/CompiledExpression.hpp"
#include "script/Expressions.hpp"
#include "script/ScriptHost.hpp"
#include "script/format/ScriptLabels.hpp"
#include "state/GameState.hpp"

namespace varnok {

class Diagnostics;
class RandomGenerator;
struct MainScript;

enum class ReturnCause { EndCommand, EndOfScript };

// Moving the read offset: labels, calls, returns and chaining, and the
// assignments of "!" lines.
class ScriptFlow {
  public:
    ScriptFlow(MainScript& script, GameState& state, RandomGenerator& random,
               Diagnostics& diagnostics, ScriptHost& host)
        : script_(script), state_(state), random_(random), diagnostics_(diagnostics), host_(host) {}

    // Jumps to the label; a missing label changes nothing.
    void GotoLabel(std::string_view name);
    // The same with the label already looked up in the running script.
    void GotoFoundLabel(std::optional<std::int32_t> offset);
    void Return(ReturnCause cause);
    void Call(std::string_view argument);
    // The call's return point and script load without its label jump; true
    // when the script loaded (the return point is kept only then).
    bool CallScript(std::string_view name);
    void Chain(std::string_view argument);
    // A "!" line or calc command.
    void Assign(std::string_view text);
    void Assign(const CompiledAssignment& assignment) {
        if (CompiledEvaluator(state_.variables, random_).Assign(assignment))
            host_.SaveLoadValuesChanged();
    }
    bool Condition(const CompiledCondition& condition) {
        return CompiledEvaluator(state_.variables, random_).Condition(condition);
    }
    ExpressionEvaluator Evaluator();

  private:
    MainScript& script_;
    GameState& state_;
    RandomGenerator& random_;
    Diagnostics& diagnostics_;
    ScriptHost& host_;
};

}  // namespace varnok
