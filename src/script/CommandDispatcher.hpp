#pragma once

#include <array>
#include <bitset>
#include <string_view>

namespace varnok {

class Diagnostics;
class Engine;

// What a command line asks of the interpreter loop.
enum CommandResult : int {
    kContinue = 0,  // go on with the next line
    kStop = 1,      // end this call; the next idle pass continues
    kRunAgain = 2,  // handle the line buffer again without reading a new line
};

struct CommandCall {
    int number = -1;
    std::string_view line;  // the whole line, lead character included
    std::string_view args;  // from the keyword's argument position (empty past the end)
};

using CommandHandler = int (*)(Engine&, const CommandCall&);

struct CommandEntry {
    std::string_view keyword;  // compared with its trailing blank where it has one
    int argsAt;                // where the arguments start, counted from the lead character
    CommandHandler handler;    // nullptr: this build cannot carry the command out yet
};

constexpr int kCommandCount = 65;

// The 65 keywords in their fixed order; the position is the command number.
using CommandTable = std::array<CommandEntry, kCommandCount>;

// The first keyword, in table order, that the line (without its lead
// character) begins with, compared without regard to ASCII case; -1 if none.
int MatchCommand(const CommandTable& table, std::string_view text);

class CommandDispatcher {
  public:
    // The handlers are given `engine`, the game they work on.
    CommandDispatcher(const CommandTable& table, Engine& engine, Diagnostics& diagnostics)
        : table_(table), engine_(engine), diagnostics_(diagnostics) {}

    // Recognises and runs a command line ("@" or "*" first). A line that
    // matches no keyword is skipped.
    int Dispatch(std::string_view line);

  private:
    const CommandTable& table_;
    Engine& engine_;
    Diagnostics& diagnostics_;
    std::bitset<kCommandCount> reportedMissing_;
};

}  // namespace varnok
