#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace varnok {

// Runs one vnktool command. `args` are the words after the program name, the
// command word first. Normal output goes to `out`, messages and warnings to
// `err`. Returns the exit status: 0 success, 1 bad input, 2 wrong usage; an
// `out` that could not take everything written to it makes a success 1.
int RunVnktool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace varnok
