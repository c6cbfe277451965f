#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/format/ArchiveFamilies.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "vnktool/LintFinding.hpp"

namespace varnok::vnktool {

// The archives of a built game folder, opened as the engine opens them (the
// CD folder aside). An archive whose index is damaged counts as absent and
// becomes a finding.
class GameArchives {
  public:
    GameArchives(const std::filesystem::path& gameFolder, LintFindings& findings);

    bool Present(ArchiveId id) const { return !Archive(id).path.empty(); }
    const ArchiveIndex& IndexOf(ArchiveId id) const { return Archive(id).index; }

    // Whether any archive of the family holds the entry (names compared
    // without regard to case).
    bool Holds(ArchiveFamily family, std::string_view name) const;

    struct Found {
        ArchiveId archive = ArchiveId::Count;
        const ArchiveEntry* entry = nullptr;
    };
    // The entry the engine would take: the first archive of the family's
    // order that holds the name.
    std::optional<Found> Find(ArchiveFamily family, std::string_view name) const;

    // The entry's bytes; nullopt when the file cannot be read there.
    std::optional<std::vector<std::uint8_t>> Read(const Found& found) const;

  private:
    struct OpenArchive {
        std::filesystem::path path;  // empty when absent or damaged
        ArchiveIndex index;
    };
    const OpenArchive& Archive(ArchiveId id) const { return archives_[static_cast<int>(id)]; }

    std::array<OpenArchive, static_cast<int>(ArchiveId::Count)> archives_;
};

}  // namespace varnok::vnktool
