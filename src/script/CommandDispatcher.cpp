/*
 * Finds a command line's number, from its form or by a table search, and passes the line to that
 * entry's handler, whose result goes back to the caller unchanged.
 */
#include "script/CommandDispatcher.hpp"

#include "core/Diagnostics.hpp"
#include "script/LineForm.hpp"
#include "script/format/CommandKeywords.hpp"

namespace varnok {

int MatchCommand(const CommandTable& table, std::string_view text) {
    for (int number = 0; number < kCommandCount; ++number)
        if (KeywordMatches(text, table[static_cast<std::size_t>(number)].keyword)) return number;
    return -1;
}

int CommandDispatcher::Dispatch(std::string_view line, const LineForm* form) {
    if (line.empty()) return kContinue;
    const int number = form ? form->command : MatchCommand(table_, line.substr(1));
    if (number < 0) return kContinue;
    const CommandEntry& entry = table_[static_cast<std::size_t>(number)];
    if (!entry.handler) {
        // One bit per command number keeps a script that loops over an unsupported command from
        // repeating the warning.
        if (!reportedMissing_.test(static_cast<std::size_t>(number))) {
            reportedMissing_.set(static_cast<std::size_t>(number));
            diagnostics_.Warning("the script command \"" + std::string(entry.keyword) +
                                 "\" is not supported by this build yet; skipped");
        }
        return kContinue;
    }
    CommandCall call{number, line, {}, form};
    // A line shorter than argsAt keeps empty args, since substr throws when its start is past the
    // end.
    if (static_cast<std::size_t>(entry.argsAt) < line.size())
        call.args = line.substr(static_cast<std::size_t>(entry.argsAt));
    return entry.handler(engine_, call);
}

}  // namespace varnok
