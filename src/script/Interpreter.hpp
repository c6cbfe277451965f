#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

  private:
    enum class Flow { Continue, Return, Again };

    // Reads the next line into the line buffer; false when the script ended.
    bool ReadLine();
    Flow HandleLine();
    void SkipToBlockEnd();
    void SkipToNamedBlockEnd(std::string_view name);
    void WarnLongLine(std::int32_t lineOffset, std::size_t length);

    Parts parts_;
    std::vector<std::pair<std::string, std::int32_t>> warnedLongLines_;
};

// The offset of the next "}:" + name (the rest of that line equal to the name
// without regard to case) at or after `from`, or -1.
std::int32_t FindNamedBlockEnd(std::string_view script, std::int32_t from, std::string_view name);

}  // namespace varnok
