#pragma once

#include <string>

namespace varnok {

class Engine;
class Surface;

// The engine's state as JSON: the V, S and G banks, the set bits of the F, E
// and T flags, the string slots (UTF-8), the script position and modes, the
// blocking operation running, and the SHA-256 of the 800 x 600 display
// bytes: those of `shown` (the frame the window was given last) when there
// is one, else of the engine's display.
std::string StateDumpJson(const Engine& engine, const Surface* shown = nullptr);

}  // namespace varnok
