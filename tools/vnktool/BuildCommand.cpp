#include <filesystem>

#include "core/Files.hpp"
#include "vnktool/BuildSteps.hpp"
#include "vnktool/CommandLine.hpp"
#include "vnktool/Commands.hpp"
#include "vnktool/PictureArchiveStep.hpp"
#include "vnktool/SoundArchiveStep.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBuildUsage = "build SRC_DIR -o GAME_DIR";

// In the order they run; each adds the archives made from its part of the tree.
constexpr BuildStep kBuildSteps[] = {
    AddScriptArchives,
    AddPictureArchives,
    AddSoundArchives,
};

int WritePlan(const BuildPlan& plan, const fs::path& gameFolder, std::ostream& out,
              std::ostream& err) {
    std::error_code ec;
    fs::create_directories(gameFolder, ec);
    if (ec || !fs::is_directory(gameFolder, ec))
        return ReportBadInput(err, gameFolder.string() + ": cannot create the folder" +
                                       (ec ? ": " + ec.message() : std::string()));
    for (const auto& file : plan.files) {
        const fs::path path = gameFolder / file.fileName;
        if (const std::string failure = WriteFileAtomically(path, file.data); !failure.empty())
            return ReportBadInput(err, failure);
        out << "wrote " << path.string() << " (" << file.data.size() << " bytes)\n";
    }
    for (const std::string& name : plan.obsoleteFiles) {
        const fs::path path = gameFolder / name;
        if (!fs::remove(path, ec) && !ec) continue;
        if (ec) return ReportBadInput(err, path.string() + ": cannot remove: " + ec.message());
        out << "removed " << path.string() << " (its sources are gone)\n";
    }
    return kSuccess;
}

}  // namespace

int RunBuild(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const KnownOption options[] = {{"-o"}};
    const ParsedArguments parsed = ParseArguments(args, options);
    if (parsed.helpRequested) return ReportHelp(out);
    if (!parsed.error.empty()) return ReportUsageError(err, parsed.error, kBuildUsage);
    if (parsed.positional.size() != 1)
        return ReportUsageError(err, "build takes one source folder", kBuildUsage);
    const auto gameFolder = parsed.Value("-o");
    if (!gameFolder || gameFolder->empty())
        return ReportUsageError(err, "build needs -o GAME_DIR", kBuildUsage);

    const fs::path sourceFolder = PathOf(parsed.positional[0]);
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec))
        return ReportBadInput(err, sourceFolder.string() + ": not a folder");

    BuildPlan plan;
    for (BuildStep step : kBuildSteps)
        if (!step(sourceFolder, plan, err)) return kBadInput;
    return WritePlan(plan, PathOf(*gameFolder), out, err);
}

}  // namespace varnok::vnktool
