#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The game in a window is a program of its own, beside this one: SDL and the
// many libraries it loads (the X and Wayland clients, the sound servers'
// clients, the dialog library) took most of the start-up of a headless run,
// which needs none of them. This program runs headless; for a window it hands
// over to that program, which is the same engine with a window.

// Whether `args` (those after the program's name) ask for a window: they
// parse as a command line, and neither --headless nor --help is among them.
// A command line that does not parse stays here, to be refused as usual.
bool WantsWindow(const std::vector<std::string>& args);

// Replaces this process with `programName` from the running program's folder,
// given the same `argv`: the process, its id and its signals stay the same.
// Returns only when that cannot be done, with the reason.
std::string ExecBesideThisProgram(std::string_view programName, char** argv);

}  // namespace varnok
