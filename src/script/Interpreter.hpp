#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/LineCache.hpp"

namespace varnok {

class CommandDispatcher;
class Diagnostics;
class ScriptFlow;
class StoryText;
struct GameState;
struct MainScript;
struct ShellState;

// Walks the main script line by line. One call runs lines until one of them
// must wait, then returns; the next call resumes from the engine's state.
class Interpreter {
  public:
    struct Parts {
        MainScript& script;
        GameState& state;
        ShellState& shell;
        ScriptFlow& flow;
        CommandDispatcher& commands;
        StoryText& story;
        Diagnostics& diagnostics;
    };
    explicit Interpreter(const Parts& parts) : parts_(parts) {}

    void Run();

    // The most lines one call runs before it yields.
    // Far above what a scene runs between two waits, so a script's timing
    // is the same as without the limit; only a loop without a wait meets it.
    static constexpr int kStepsPerCall = 20000;

    // Developer trace mode: one line per call, then sleep until a click.
    bool traceMode = false;

    // Lines of the main script are worked out once and kept until the script
    // in the buffer changes; off, every line is read from its text each time
    // it runs. Both give the same run.
    bool lineCacheEnabled = true;

  private:
    enum class Flow { Continue, Return, Again };

    // Reads the next line into the line buffer; false when the script ended.
    bool ReadLine();
    Flow HandleLine();
    Flow HandleCommand(std::string_view line, const LineForm* form);
    void WarnLongLine(std::int32_t lineOffset, std::size_t length);

    Parts parts_;
    std::vector<std::pair<std::string, std::int32_t>> warnedLongLines_;
    LineCache cache_;
    // The form of what the line buffer holds, for the next HandleLine;
    // nullptr when it is to be read from the text.
    const LineForm* lineForm_ = nullptr;
};

// The offset of the next "}:" + name (the rest of that line equal to the name
// without regard to case) at or after `from`, or -1.
std::int32_t FindNamedBlockEnd(std::string_view script, std::int32_t from, std::string_view name);

// Where a "{" line `line` sends the read offset `from`: to the next line
// beginning with "}", or for "{:" + name to the next "}:" + name; past the
// end of the script when there is none.
std::int32_t BlockSkipTarget(std::string_view line, std::string_view script, std::int32_t from);

}  // namespace varnok
