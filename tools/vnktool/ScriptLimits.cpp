/*
 * Measures a stored script against the engine's script and line buffers, and words and prints the
 * warnings, leaving it to the caller whether to go on.
 */
#include "vnktool/ScriptLimits.hpp"

#include <algorithm>

namespace varnok::vnktool {

std::string LongScriptLineMessage(std::size_t bytes) {
    return "line of " + std::to_string(bytes) + " bytes; at most " +
           std::to_string(kLongestScriptLine) + " fit the line buffer";
}

std::vector<ScriptLimitWarning> CheckScriptLimits(std::span<const std::uint8_t> stored) {
    std::vector<ScriptLimitWarning> warnings;
    if (stored.size() > kScriptBufferBytes)
        warnings.push_back({0, "the script is " + std::to_string(stored.size()) +
                                   " bytes; the engine's script buffer holds " +
                                   std::to_string(kScriptBufferBytes)});
    // Stored bytes are negated, which leaves the NUL that ends each line a NUL.
    std::size_t line = 1;
    for (auto start = stored.begin(); start != stored.end(); ++line) {
        const auto end = std::find(start, stored.end(), std::uint8_t{0});
        const auto length = static_cast<std::size_t>(end - start);
        if (length > kLongestScriptLine) warnings.push_back({line, LongScriptLineMessage(length)});
        // The last line may lack its NUL. It has been measured by now, and stepping on would move
        // past the end.
        if (end == stored.end()) break;
        start = end + 1;
    }
    return warnings;
}

void PrintScriptLimitWarnings(const std::filesystem::path& source,
                              const std::vector<ScriptLimitWarning>& warnings, std::ostream& err) {
    for (const ScriptLimitWarning& warning : warnings) {
        err << source.string();
        if (warning.line > 0) err << ":" << warning.line;
        err << ": warning: " << warning.message << "\n";
    }
}

}  // namespace varnok::vnktool
