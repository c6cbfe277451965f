/*
 * Brings a game folder in line with a build plan, while telling the build's own archives from
 * foreign ones. The old manifest is first cut down to the records whose files still match. Then
 * all targets are checked, the archives written, the build's own leftovers removed, and the other
 * game archives kept or pruned. The `owned` manifest goes through these steps and changes with
 * each write or removal, so it describes the folder even when a step fails, and is saved last.
 */
#include "vnktool/BuildOutput.hpp"

#include <optional>
#include <string>
#include <vector>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveFamilies.hpp"
#include "vnktool/BuildManifest.hpp"
#include "vnktool/CommandLine.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

// One archive of the plan and where it goes.
struct Target {
    // Points into the plan's `files`, so the plan must outlive the target and stay unchanged.
    const BuildPlan::GameFile* file;
    fs::path path;  // the file the engine would open under that name
    bool foreign;   // a file no build made (or changed since) stands there
};

std::string FileNameOf(const fs::path& path) {
    return path.filename().string();
}

// The records of the folder's manifest whose files still hold exactly what
// the build wrote; the others no longer stand for files of the build.
BuildManifest ReadOwnedArchives(const fs::path& gameFolder) {
    std::error_code ec;
    const fs::path manifestPath = gameFolder / kBuildManifestName;
    // Without a readable manifest nothing counts as owned, and every archive already in the folder
    // is treated as foreign.
    if (!fs::is_regular_file(manifestPath, ec)) return {};
    const auto text = ReadWholeFile(manifestPath);
    if (!text) return {};
    const BuildManifest recorded = ParseBuildManifest(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    BuildManifest owned;
    for (const ManifestRecord& record : recorded.records) {
        const fs::path path = gameFolder / record.fileName;
        // The size is compared before the file is read, which spares reading and hashing files
        // that have clearly changed. The last test catches a size query that failed.
        if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != record.size || ec)
            continue;
        // An equal size is not proof: a file edited without changing its length is told apart only
        // by its digest.
        if (const auto bytes = ReadWholeFile(path); bytes && Matches(record, *bytes))
            owned.Put(record);
    }
    return owned;
}

bool IsOwned(const BuildManifest& owned, const fs::path& path) {
    const ManifestRecord* record = owned.Find(FileNameOf(path));
    // Find ignores case, so the exact spelling is compared as well. Where the file system tells
    // case apart, "VK_GRA.VNK" is another file than the recorded "vk_gra.vnk" and counts as
    // foreign.
    return record && record->fileName == FileNameOf(path);
}

bool PlanWrites(const BuildPlan& plan, std::string_view fileName) {
    for (const auto& file : plan.files)
        if (sjis::EqualsIgnoreCase(file.fileName, fileName)) return true;
    return false;
}

// Lists every archive in the way before refusing, so that the user can deal with all of them at
// once.
int RefuseForeignArchives(const std::vector<fs::path>& foreign, std::ostream& err) {
    for (const fs::path& path : foreign)
        err << path.string()
            << ": not written by vnktool build (or changed since), and the build would "
               "overwrite it\n";
    err << "vnktool build: nothing written; move " << (foreign.size() == 1 ? "it" : "them")
        << " away, or give --replace to overwrite " << (foreign.size() == 1 ? "it" : "them")
        << "\n";
    return kBadInput;
}

// Archives an earlier build wrote whose sources are gone.
int RemoveOwnedLeftovers(const BuildPlan& plan, const fs::path& gameFolder, BuildManifest& owned,
                         std::ostream& out, std::ostream& err) {
    // Works on a copy, because owned.Remove below erases from the very list that would otherwise
    // be iterated.
    const std::vector<ManifestRecord> records = owned.records;
    for (const ManifestRecord& record : records) {
        if (PlanWrites(plan, record.fileName)) continue;
        const fs::path path = gameFolder / record.fileName;
        std::error_code ec;
        // A file that is already gone is no error: remove returns false, the record is dropped and
        // no message is printed.
        const bool removed = fs::remove(path, ec);
        // Leaves the record in `owned`, so the manifest still claims the file and a later build
        // can try again.
        if (ec) return ReportBadInput(err, path.string() + ": cannot remove: " + ec.message());
        owned.Remove(record.fileName);
        if (removed) out << "removed " << path.string() << " (its sources are gone)\n";
    }
    return kSuccess;
}

// The game's archives that the build neither wrote now nor made before.
int HandleForeignLeftovers(const BuildPlan& plan, const fs::path& gameFolder, bool prune,
                           std::ostream& out, std::ostream& err) {
    std::vector<std::string> kept;
    // Has to run after RemoveOwnedLeftovers. By then the build's own archives outside the plan are
    // gone, so whatever this loop still finds was not made by a build.
    for (int i = 0; i < static_cast<int>(ArchiveId::Count); ++i) {
        const char* name = ArchiveFileName(static_cast<ArchiveId>(i));
        if (PlanWrites(plan, name)) continue;
        const std::optional<fs::path> path = FindFileIgnoringCase(gameFolder, name);
        if (!path) continue;
        if (!prune) {
            // Kept archives end up in one common warning and do not change the exit status.
            kept.push_back(FileNameOf(*path));
            continue;
        }
        std::error_code ec;
        fs::remove(*path, ec);
        if (ec) return ReportBadInput(err, path->string() + ": cannot remove: " + ec.message());
        out << "removed " << path->string() << " (not made by this build; --prune)\n";
    }
    if (!kept.empty()) {
        err << gameFolder.string() << ": warning: kept " << kept.size()
            << (kept.size() == 1 ? " archive" : " archives")
            << " this build did not make, which the game reads beside the new ones:";
        for (const std::string& name : kept)
            err << " " << name;
        err << " (--prune removes " << (kept.size() == 1 ? "it" : "them") << ")\n";
    }
    return kSuccess;
}

}  // namespace

int WriteBuildOutput(const BuildPlan& plan, const fs::path& gameFolder,
                     const BuildOutputOptions& options, std::ostream& out, std::ostream& err) {
    BuildManifest owned = ReadOwnedArchives(gameFolder);

    // Everything is checked before the first file is written, so that a
    // refused build leaves the folder as it was.
    std::vector<Target> targets;
    std::vector<fs::path> refused;
    for (const auto& file : plan.files) {
        const std::optional<fs::path> existing = FindFileIgnoringCase(gameFolder, file.fileName);
        const bool foreign = existing && !IsOwned(owned, *existing);
        if (foreign && !options.replaceForeign) refused.push_back(*existing);
        // An existing file keeps its spelling: if the folder holds "VK_GRA.VNK", that file is
        // overwritten instead of a second one appearing beside it under the plan's spelling.
        targets.push_back({&file, existing.value_or(gameFolder / file.fileName), foreign});
    }
    if (!refused.empty()) return RefuseForeignArchives(refused, err);

    std::error_code ec;
    fs::create_directories(gameFolder, ec);
    if (ec || !fs::is_directory(gameFolder, ec))
        return ReportBadInput(err, gameFolder.string() + ": cannot create the folder" +
                                       (ec ? ": " + ec.message() : std::string()));

    int status = kSuccess;
    for (const Target& target : targets) {
        if (const std::string failure = WriteFileAtomically(target.path, target.file->data);
            !failure.empty()) {
            status = ReportBadInput(err, failure);
            // Later archives are not attempted, but those already written stay and have their
            // records.
            break;
        }
        // Recorded only once the write has succeeded, and under the name in the folder rather than
        // the plan's, since IsOwned compares the exact spelling in the next build.
        owned.Put(RecordOf(FileNameOf(target.path), target.file->data));
        out << "wrote " << target.path.string() << " (" << target.file->data.size() << " bytes"
            << (target.foreign ? "; replaced an archive no build had made, --replace" : "")
            << ")\n";
    }
    // Old archives are removed only when all new ones have been written, so a failed write does
    // not cost the folder its earlier data as well.
    if (status == kSuccess) status = RemoveOwnedLeftovers(plan, gameFolder, owned, out, err);
    if (status == kSuccess)
        status = HandleForeignLeftovers(plan, gameFolder, options.prune, out, err);

    // Written after a failure too, so that the next build knows the archives
    // this one did write.
    if (const std::string failure =
            WriteFileAtomically(gameFolder / kBuildManifestName, FormatBuildManifest(owned));
        !failure.empty())
        return ReportBadInput(err,
                              failure + " (the next build will not know which archives it made)");
    // Reached when the manifest was saved; an earlier failure still decides the status. A manifest
    // that cannot be saved makes even a successful build return kBadInput.
    return status;
}

}  // namespace varnok::vnktool
