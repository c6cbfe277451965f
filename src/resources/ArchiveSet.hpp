#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "resources/format/ArchiveFamilies.hpp"
#include "resources/format/ArchiveIndex.hpp"

namespace varnok {

class Diagnostics;
class FolderFiles;
struct GameConfig;

struct EntryLocation {
    ArchiveId archive = ArchiveId::Count;
    std::int32_t offset = 0;
    std::int32_t size = 0;
};

class ArchiveSet {
  public:
    // Only the game folder is searched for the script archives.
    void OpenScriptArchives(const std::filesystem::path& gameFolder, Diagnostics& diagnostics);
    // The media archives may also come from the CD folder, as far as the
    // configuration's counts allow.
    void OpenMediaArchives(const std::filesystem::path& gameFolder, std::string_view cdDirectory,
                           const GameConfig& config, Diagnostics& diagnostics);

    std::optional<EntryLocation> Find(ArchiveFamily family, std::string_view name) const;
    // The entry's bytes; nullopt when the archive file cannot be read now.
    std::optional<std::vector<std::uint8_t>> Read(const EntryLocation& location) const;
    // The same into a buffer the caller keeps; false when it cannot be read.
    bool ReadInto(const EntryLocation& location, std::vector<std::uint8_t>& buffer) const;

    bool Present(ArchiveId id) const { return !Archive(id).path.empty(); }
    const std::filesystem::path& PathOf(ArchiveId id) const { return Archive(id).path; }
    const ArchiveIndex& IndexOf(ArchiveId id) const { return Archive(id).index; }

  private:
    struct OpenArchive {
        std::filesystem::path path;  // empty when the archive is absent
        ArchiveIndex index;
    };
    const OpenArchive& Archive(ArchiveId id) const { return archives_[static_cast<int>(id)]; }
    void Open(ArchiveId id, const FolderFiles& gameFiles, bool fromCdToo,
              std::string_view cdDirectory, Diagnostics& diagnostics);

    std::array<OpenArchive, static_cast<int>(ArchiveId::Count)> archives_;
};

}  // namespace varnok
