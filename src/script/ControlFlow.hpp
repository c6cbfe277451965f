#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "script/Expressions.hpp"

namespace varnok {

class Diagnostics;
class RandomGenerator;
class ScriptHost;
struct GameState;
struct MainScript;

// The offset just after the line of the first ":" whose following text, up to
// the end of its line, equals `name` without regard to case.
std::optional<std::int32_t> FindLabel(std::string_view script, std::string_view name);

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
