/*
 * Runs the `lint` command: checks the words, then the folder, then prints what LintGameFolder
 * found. Usage mistakes and a bad folder go to `err`, findings to `out`.
 */
#include <filesystem>

#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"
#include "vnktool/GameLint.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLintUsage = "lint GAME_DIR";

}  // namespace

int RunLint(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    // No options are known to this command.
    const ParsedArguments parsed = ParseArguments(args, {});
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kLintUsage);
    if (parsed.positional.size() != 1)
        return ReportUsageError(err, "lint takes one game folder", kLintUsage);
    const fs::path folder = PathOf(parsed.positional[0]);
    std::error_code ec;
    // The overload with an error code does not throw on a file system error; a missing path gives
    // false like a plain file.
    if (!fs::is_directory(folder, ec))
        return ReportBadInput(err, folder.string() + ": not a folder");
    const LintFindings findings = LintGameFolder(folder);
    PrintFindings(findings, out);
    // Findings count as bad input, so a calling script can stop on them.
    return findings.empty() ? kSuccess : kBadInput;
}

}  // namespace varnok::vnktool
