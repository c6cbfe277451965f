/*
 * Locates the game's archives, keeps the path and parsed index of each one in a slot per
 * ArchiveId, and serves entries from them. The two public open methods fill the slots through
 * Open(), which looks in the game folder first and then, where allowed, in the CD folder. After
 * that, Find() turns a name into an EntryLocation, and Read() or ReadInto() fetches its bytes from
 * the archive file, which is not held in memory.
 */
#include "resources/ArchiveSet.hpp"

#include <span>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "resources/format/GameConfig.hpp"

namespace varnok {

namespace fs = std::filesystem;

namespace {

using A = ArchiveId;

// The CD folder is a plain prefix: the file name is appended to it as it is.
std::optional<fs::path> FindOnCd(std::string_view cdDirectory, const char* fileName) {
    // Joined as strings, so the folder must bring its own trailing separator: "/cd" and "a.dat"
    // would make "/cda.dat".
    const fs::path candidate = std::string(cdDirectory) + fileName;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
    // Without a folder part there is no directory to list for the search that ignores case.
    if (!candidate.has_parent_path()) return std::nullopt;
    return FindFileIgnoringCase(candidate.parent_path(), candidate.filename().string());
}

}  // namespace

void ArchiveSet::Open(ArchiveId id, const FolderFiles& gameFiles, bool fromCdToo,
                      std::string_view cdDirectory, Diagnostics& diagnostics) {
    OpenArchive& archive = archives_[static_cast<int>(id)];
    // Cleared first, so that each early return below leaves the slot absent, even if an earlier
    // call had filled it.
    archive = {};
    const char* fileName = ArchiveFileName(id);
    std::optional<fs::path> path = gameFiles.Find(fileName);
    if (!path && fromCdToo) path = FindOnCd(cdDirectory, fileName);
    if (!path) return;

    std::error_code ec;
    const auto fileSize = fs::file_size(*path, ec);
    if (ec) {
        diagnostics.Warning(path->string() + ": cannot read the archive; ignored");
        return;
    }
    const IndexLayout layout = IsScriptArchive(id) ? IndexLayout::Script : IndexLayout::Media;
    std::string error;
    const fs::path file = *path;
    auto index = ReadArchiveIndex(
        layout, fileSize,
        [&file](std::uint64_t offset, std::size_t size) {
            return ReadFileRange(file, offset, size);
        },
        &error);
    if (!index) {
        diagnostics.Warning(path->string() + ": damaged archive index (" + error + "); ignored");
        return;
    }
    // Set only once the index has been read: Present() tests the path, so a damaged archive counts
    // as absent.
    archive.path = *path;
    archive.index = std::move(*index);
}

void ArchiveSet::OpenScriptArchives(const fs::path& gameFolder, Diagnostics& diagnostics) {
    const FolderFiles gameFiles(gameFolder);
    Open(A::Scripts, gameFiles, false, {}, diagnostics);
    Open(A::Scripts2, gameFiles, false, {}, diagnostics);
}

void ArchiveSet::OpenMediaArchives(const fs::path& gameFolder, std::string_view cdDirectory,
                                   const GameConfig& config, Diagnostics& diagnostics) {
    // Most games lack some of the archives; the folder is listed once for them.
    const FolderFiles gameFiles(gameFolder);
    // Relies on the ids of a family being consecutive. With cdCount 2 of 3 members, positions 0
    // and 1 may come from the CD folder and position 2 from the game folder alone; 0 rules out the
    // CD folder for the family.
    auto openFamily = [&](ArchiveId first, int members, int cdCount) {
        for (int position = 0; position < members; ++position)
            Open(static_cast<ArchiveId>(static_cast<int>(first) + position), gameFiles,
                 position < cdCount, cdDirectory, diagnostics);
    };
    Open(A::JpegPictures, gameFiles, config.cdJpegPictures != 0, cdDirectory, diagnostics);
    openFamily(A::Pictures1, 3, config.cdPictures);
    openFamily(A::Voices1, 5, config.cdVoices);
    openFamily(A::Effects0, 3, config.cdSoundEffects);
    openFamily(A::OggVoices1, 3, config.cdOggVoices);
    // The two music archives may come from the CD folder whatever the configuration says.
    Open(A::Music, gameFiles, true, cdDirectory, diagnostics);
    Open(A::OggMusic, gameFiles, true, cdDirectory, diagnostics);
    openFamily(A::Animations, 2, config.cdAnimations);
}

std::optional<EntryLocation> ArchiveSet::Find(ArchiveFamily family, std::string_view name) const {
    // The first archive in the search order that holds the name wins, so the order decides between
    // duplicates.
    for (ArchiveId id : SearchOrder(family)) {
        if (const ArchiveEntry* entry = Archive(id).index.Find(name))
            return EntryLocation{id, entry->offset, entry->size};
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ArchiveSet::Read(const EntryLocation& location) const {
    std::vector<std::uint8_t> bytes;
    if (!ReadInto(location, bytes)) return std::nullopt;
    return bytes;
}

bool ArchiveSet::ReadInto(const EntryLocation& location, std::vector<std::uint8_t>& buffer) const {
    // Count, the archive of a default EntryLocation, must be tested first: Present() would index
    // past the end of the array with it.
    if (location.archive == A::Count || !Present(location.archive)) return false;
    return ReadFileRangeInto(PathOf(location.archive), static_cast<std::uint64_t>(location.offset),
                             static_cast<std::size_t>(location.size), buffer);
}

}  // namespace varnok
