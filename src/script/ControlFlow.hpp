#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "script/Expressions.hpp"
#include "script/format/ScriptLabels.hpp"

namespace varnok {

class Diagnostics;
class RandomGenerator;
class ScriptHost;
struct GameState;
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
    void Return(ReturnCause cause);
    void Call(std::string_view argument);
    // The call's return point and script load without its label jump; true
    // when the script loaded (the return point is kept only then).
    bool CallScript(std::string_view name);
    void Chain(std::string_view argument);
    // A "!" line or calc command.
    void Assign(std::string_view text);
    ExpressionEvaluator Evaluator();

  private:
    MainScript& script_;
    GameState& state_;
    RandomGenerator& random_;
    Diagnostics& diagnostics_;
    ScriptHost& host_;
};

}  // namespace varnok
