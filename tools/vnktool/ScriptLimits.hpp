#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace varnok::vnktool {

// The engine loads a script into a buffer of this many bytes, and reads it
// a line at a time into a buffer that holds this many bytes of a line.
constexpr std::size_t kScriptBufferBytes = 262144;
constexpr std::size_t kLongestScriptLine = 2047;

// "line of N bytes; at most 2047 fit the line buffer"
std::string LongScriptLineMessage(std::size_t bytes);

// What of a stored script (NUL-separated Shift-JIS lines) the engine cannot
// take: the whole script beyond its buffer (line 0), and each line beyond
// the line buffer (its 1-based number).
struct ScriptLimitWarning {
    std::size_t line = 0;
    std::string message;
};
std::vector<ScriptLimitWarning> CheckScriptLimits(std::span<const std::uint8_t> stored);

// One "PATH: warning: ..." or "PATH:LINE: warning: ..." line each.
void PrintScriptLimitWarnings(const std::filesystem::path& source,
                              const std::vector<ScriptLimitWarning>& warnings, std::ostream& err);

}  // namespace varnok::vnktool
