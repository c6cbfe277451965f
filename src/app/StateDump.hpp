#pragma once

#include <string>

namespace varnok {

class Engine;

// The engine's state as JSON: the V, S and G banks, the set bits of the F, E
// and T flags, the string slots (UTF-8), the script position and modes, and
// the SHA-256 of the 800 x 600 display bytes.
std::string StateDumpJson(const Engine& engine);

}  // namespace varnok
