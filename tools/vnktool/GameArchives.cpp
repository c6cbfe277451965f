#include "vnktool/GameArchives.hpp"

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

std::unordered_map<std::string, std::size_t> FirstEntryByName(const ArchiveIndex& index) {
    std::unordered_map<std::string, std::size_t> first;
    first.reserve(index.entries.size());
    for (std::size_t i = 0; i < index.entries.size(); ++i)
        first.emplace(index.entries[i].name, i);
    return first;
}

}  // namespace

const ArchiveEntry* GameArchives::OpenArchive::Find(const std::string& upperName) const {
    const auto found = firstByName.find(upperName);
    if (found == firstByName.end()) return nullptr;
    const ArchiveEntry& entry = index.entries[found->second];
    // Upper-cased names match exactly when they match without regard to
    // case, but for one that ends in half a double-byte character, which
    // the index's own search never matches.
    return sjis::EqualsIgnoreCase(entry.name, upperName) ? &entry : nullptr;
}

GameArchives::GameArchives(const fs::path& gameFolder, LintFindings& findings) {
    for (int i = 0; i < static_cast<int>(ArchiveId::Count); ++i) {
        const auto id = static_cast<ArchiveId>(i);
        const char* fileName = ArchiveFileName(id);
        const std::optional<fs::path> path = FindFileIgnoringCase(gameFolder, fileName);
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
        auto firstByName = FirstEntryByName(*index);
        archives_[static_cast<std::size_t>(i)] = {*path, std::move(*index), std::move(firstByName)};
    }
}

std::optional<GameArchives::Found> GameArchives::Find(ArchiveFamily family,
                                                      std::string_view name) const {
    const std::string upperName = sjis::UpperCase(name);
    for (ArchiveId id : SearchOrder(family))
        if (const ArchiveEntry* entry = Archive(id).Find(upperName)) return Found{id, entry};
    return std::nullopt;
}

bool GameArchives::Holds(ArchiveFamily family, std::string_view name) const {
    return Find(family, name).has_value();
}

std::optional<std::vector<std::uint8_t>> GameArchives::Read(const Found& found) const {
    if (!found.entry || !Present(found.archive)) return std::nullopt;
    return ReadFileRange(Archive(found.archive).path,
                         static_cast<std::uint64_t>(found.entry->offset),
                         static_cast<std::size_t>(found.entry->size));
}

}  // namespace varnok::vnktool
