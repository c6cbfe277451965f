/*
 * Tells from the parsed arguments whether a window is wanted, and replaces the running process
 * with a neighbouring executable on request.
 */
#include "app/WindowProgram.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/CommandLine.hpp"

namespace varnok {

bool WantsWindow(const std::vector<std::string>& args) {
    std::string error;
    const auto options = ParseCommandLine(args, error);
    return options && !options->help && !options->headless;
}

std::string ExecBesideThisProgram(std::string_view programName, char** argv) {
    std::error_code failed;
    // The link names the running executable itself, whatever argv[0] or the working directory
    // says.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return "the program's own file is not known (" + failed.message() + ")";
    const auto program = self.parent_path() / programName;
    ::execv(program.c_str(), argv);
    // A successful execv does not return.
    return program.string() + ": " + std::strerror(errno);
}

}  // namespace varnok
