/*
 * Runs the build command. It checks the arguments and the source folder, lets each step add
 * archives to one plan in memory, and hands the finished plan to WriteBuildOutput, whose status
 * becomes the result.
 */
#include <filesystem>

#include "vnktool/BuildOutput.hpp"
#include "vnktool/BuildSteps.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"
#include "vnktool/PictureArchiveStep.hpp"
#include "vnktool/SoundArchiveStep.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBuildUsage = "build SRC_DIR -o GAME_DIR [--replace] [--prune]";

// In the order they run; each adds the archives made from its part of the tree.
constexpr BuildStep kBuildSteps[] = {
    AddScriptArchives,
    AddPictureArchives,
    AddSoundArchives,
};

}  // namespace

int RunBuild(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    // The `false` marks options that take no value, so "--prune=yes" is a usage error.
    const KnownOption options[] = {{"-o"}, {"--replace", false}, {"--prune", false}};
    const ParsedArguments parsed = ParseArguments(args, options);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kBuildUsage);
    if (parsed.positional.size() != 1)
        return ReportUsageError(err, "build takes one source folder", kBuildUsage);
    const auto gameFolder = parsed.Value("-o");
    // "-o=" is not a way to write an empty value, but an empty word after -o is, and it is refused
    // here.
    if (!gameFolder || gameFolder->empty())
        return ReportUsageError(err, "build needs -o GAME_DIR", kBuildUsage);

    const fs::path sourceFolder = PathOf(parsed.positional[0]);
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec))
        return ReportBadInput(err, sourceFolder.string() + ": not a folder");

    BuildPlan plan;
    // The first failing step ends the build. It has already reported on `err`, so nothing is added
    // here.
    for (BuildStep step : kBuildSteps)
        if (!step(sourceFolder, plan, err)) return kBadInput;
    // These options are stored with an empty value, so only their presence may be tested.
    const BuildOutputOptions outputOptions{parsed.Value("--replace").has_value(),
                                           parsed.Value("--prune").has_value()};
    return WriteBuildOutput(plan, PathOf(*gameFolder), outputOptions, out, err);
}

}  // namespace varnok::vnktool
