#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessPlatform.hpp"

namespace varnok {

// Reads timed input: one event per line, "TIME_MS EVENT ARGS", with the events
//   click X Y, rclick X Y, mclick X Y, move X Y, wheel N,
//   key NAME down|up, char C, close
// in screen coordinates; for char, the words space, enter, backspace, escape
// and tab stand for those characters. Blank lines and lines starting with "#" are skipped.
// On a malformed line, returns false and describes it in `error`.
bool ParseInputScript(std::string_view text, std::vector<TimedInput>& inputs, std::string& error);

}  // namespace varnok
