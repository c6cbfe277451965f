#pragma once

#include <string>
#include <vector>

namespace varnok {

// The varnok program: parses the command line, takes the single-instance
// lock, opens a window (or runs headless) and plays the game. Returns the
// process exit code.
int RunVarnok(const std::vector<std::string>& args);

}  // namespace varnok
