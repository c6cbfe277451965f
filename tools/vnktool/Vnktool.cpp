#include "vnktool/Vnktool.hpp"

#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"

namespace varnok {

namespace {

using CommandFunction = int (*)(std::span<const std::string_view>, std::ostream&, std::ostream&);

struct Command {
    std::string_view word;
    CommandFunction run;
};

constexpr Command kCommands[] = {
    {"list", vnktool::RunList},   {"extract", vnktool::RunExtract},
    {"pack", vnktool::RunPack},   {"script", vnktool::RunScript},
    {"build", vnktool::RunBuild}, {"picture", vnktool::RunPicture},
    {"wady", vnktool::RunWady},   {"save", vnktool::RunSave},
    {"anim", vnktool::RunAnim},   {"lint", vnktool::RunLint},
};

// The listings of list, save show and lint are what those commands are run
// for: when they cannot all be written (a full disk, a closed pipe), the
// command has not done its work, whatever it found.
int CheckOutputWritten(int status, std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return status;
    err << "vnktool: cannot write to the standard output; what it shows is incomplete\n";
    return status == vnktool::kSuccess ? vnktool::kBadInput : status;
}

int RunCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        vnktool::PrintUsage(err);
        return vnktool::kWrongUsage;
    }
    const std::string_view word = args.front();
    if (word == "help" || word == "--help" || word == "-h") {
        vnktool::PrintUsage(out);
        return vnktool::kSuccess;
    }
    for (const Command& command : kCommands)
        if (command.word == word) return command.run(args.subspan(1), out, err);
    err << "vnktool: unknown command " << vnktool::Quoted(word) << "\n";
    vnktool::PrintUsage(err);
    return vnktool::kWrongUsage;
}

}  // namespace

int RunVnktool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    return CheckOutputWritten(RunCommand(args, out, err), out, err);
}

}  // namespace varnok
