/*
 * Opens the archives of a game folder once, at construction, and answers name lookups from the
 * parsed indexes kept in memory; entry bytes are read from disk on demand. A slot is filled only
 * after its index has parsed, so a failed archive keeps the empty path of an absent one. Find
 * yields a Found that Read takes back.
 */
#include "vnktool/GameArchives.hpp"

#include "core/Files.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

GameArchives::GameArchives(const fs::path& gameFolder, LintFindings& findings) {
    for (int i = 0; i < static_cast<int>(ArchiveId::Count); ++i) {
        const auto id = static_cast<ArchiveId>(i);
        const char* fileName = ArchiveFileName(id);
        const std::optional<fs::path> path = FindFileIgnoringCase(gameFolder, fileName);
        // An absent archive is no finding here; its slot keeps the empty path that Present tests.
        if (!path) continue;
        std::error_code ec;
        const auto fileSize = fs::file_size(*path, ec);
        if (ec) {
            findings.push_back({fileName, 0, "cannot read the archive: " + ec.message()});
            continue;
        }
        std::string error;
        const fs::path file = *path;
        auto index = ReadArchiveIndex(
            IsScriptArchive(id) ? IndexLayout::Script : IndexLayout::Media, fileSize,
            [&file](std::uint64_t offset, std::size_t size) {
                return ReadFileRange(file, offset, size);
            },
            &error);
        if (!index) {
            findings.push_back(
                {fileName, 0, "damaged archive index (" + error + "); the game ignores it"});
            continue;
        }
        archives_[static_cast<std::size_t>(i)] = {*path, std::move(*index)};
    }
}

std::optional<GameArchives::Found> GameArchives::Find(ArchiveFamily family,
                                                      std::string_view name) const {
    // The entry points into an index owned by this object, so a Found must not be used after it is
    // gone.
    for (ArchiveId id : SearchOrder(family))
        if (const ArchiveEntry* entry = Archive(id).index.Find(name)) return Found{id, entry};
    return std::nullopt;
}

bool GameArchives::Holds(ArchiveFamily family, std::string_view name) const {
    return Find(family, name).has_value();
}

std::optional<std::vector<std::uint8_t>> GameArchives::Read(const Found& found) const {
    // A default Found carries ArchiveId::Count, one past the last slot, so the null test has to
    // come before Present indexes the array.
    if (!found.entry || !Present(found.archive)) return std::nullopt;
    return ReadFileRange(Archive(found.archive).path,
                         static_cast<std::uint64_t>(found.entry->offset),
                         static_cast<std::size_t>(found.entry->size));
}

}  // namespace varnok::vnktool
