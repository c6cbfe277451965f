#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "save/format/SlotFile.hpp"

namespace varnok {

// A value in a slot file that would put the engine out of range.
struct SlotProblem {
    std::string field;   // as vnktool save show names it, "state.callDepth"
    std::string reason;  // "12 is outside 0 to 9"
};

struct SlotCheckOptions {
    // Answers whether a script of that name can be loaded. Left empty, the
    // loaded script's name is not looked up; the engine passes its archive
    // lookup so that a slot naming a missing script is refused before
    // anything of it is restored.
    std::function<bool(std::string_view name)> scriptExists;
};

// Everything a load would restore that lies outside what the engine can hold:
// the call depth, the script offsets and size, the text cursor, the screen
// mode, the wait kind, the backlog counters and the page history counter. A
// slot with any problem must be refused whole, never half loaded. Text fields
// need no check: ParseSlotFile refuses one without its NUL.
std::vector<SlotProblem> ValidateSlotFile(const SlotFile& slot,
                                          const SlotCheckOptions& options = {});

}  // namespace varnok
