#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace varnok {

// The offset just after the line of the first ":" whose following text, up to
// the end of its line, equals `name` without regard to case. `script` holds
// NUL-separated lines. The ":" may stand anywhere in its line.
std::optional<std::int32_t> FindLabel(std::string_view script, std::string_view name);

// The argument of call and chain: "name" or "name:label", the name ending at
// the first blank or ":".
struct ScriptTarget {
    std::string_view name;
    std::optional<std::string_view> label;
};

ScriptTarget SplitScriptTarget(std::string_view argument);

}  // namespace varnok
