#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnok {

class Engine;

// Moving the read offset: labels, calls, returns and chaining.

// The offset just after the line of the first ":" whose following text, up to
// the end of its line, equals `name` without regard to case.
std::optional<std::int32_t> FindLabel(std::string_view script, std::string_view name);
// Jumps to the label; a missing label changes nothing.
void GotoLabel(Engine& engine, std::string_view name);

enum class ReturnCause { EndCommand, EndOfScript };
void ReturnFromScript(Engine& engine, ReturnCause cause);
void CallScript(Engine& engine, std::string_view argument);
void ChainScript(Engine& engine, std::string_view argument);

// Leaves the CG viewer's scene replay or the recollection's current scene.
void LeaveExtraMode(Engine& engine);

// A "!" line or calc command.
void AssignLine(Engine& engine, std::string_view text);

}  // namespace varnok
