#pragma once

#include <array>
#include <bitset>
#include <string_view>

namespace varnok {

class Diagnostics;
class Engine;
struct LineForm;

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
    // What was worked out from the line's text before, when the line came
    // from the main script; nullptr when the handler reads the text itself.
    const LineForm* form = nullptr;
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
    // matches no keyword is skipped. With the line's form the keyword is not
    // looked up again, and the handler may use what the form prepared.
    int Dispatch(std::string_view line, const LineForm* form = nullptr);
    // The same for a line whose form (with its keyword's number `command`)
    // was made with this table.
    int DispatchPrepared(std::string_view line, int command, const LineForm* form) {
        if (command < 0) return kContinue;
        const CommandEntry& entry = table_[static_cast<std::size_t>(command)];
        if (!entry.handler) return Dispatch(line, form);
        const auto argsAt = static_cast<std::size_t>(entry.argsAt);
        const CommandCall call{command, line,
                               argsAt < line.size()
                                   ? std::string_view(line.data() + argsAt, line.size() - argsAt)
                                   : std::string_view{},
                               form};
        return entry.handler(engine_, call);
    }

    const CommandTable& Table() const { return table_; }

  private:
    const CommandTable& table_;
    Engine& engine_;
    Diagnostics& diagnostics_;
    std::bitset<kCommandCount> reportedMissing_;
};

}  // namespace varnok
