#include "script/format/ScriptLabels.hpp"

#include <algorithm>

#include "core/ShiftJis.hpp"

namespace varnok {

std::optional<std::int32_t> FindLabel(std::string_view script, std::string_view name) {
    std::size_t position = 0;
    // The end of the line being searched, found once for all its colons: a
    // line of nothing but colons would otherwise be scanned to its end once
    // for each of them.
    std::size_t lineEnd = 0;
    bool lineEndKnown = false;
    while ((position = script.find(':', position)) != std::string_view::npos) {
        const std::size_t start = position + 1;
        if (!lineEndKnown || start > lineEnd) {
            lineEnd = script.find('\0', start);
            if (lineEnd == std::string_view::npos) lineEnd = script.size();
            lineEndKnown = true;
        }
        if (sjis::EqualsIgnoreCase(script.substr(start, lineEnd - start), name))
            return static_cast<std::int32_t>(std::min(lineEnd + 1, script.size()));
        position = start;
    }
    return std::nullopt;
}

ScriptTarget SplitScriptTarget(std::string_view argument) {
    ScriptTarget target;
    const std::size_t end = argument.find_first_of(" :");
    target.name = argument.substr(0, end);
    if (end != std::string_view::npos) {
        const std::size_t colon = argument.find(':', end);
        if (colon != std::string_view::npos) target.label = argument.substr(colon + 1);
    }
    return target;
}

}  // namespace varnok
