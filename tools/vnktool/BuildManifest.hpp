#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::vnktool {

// A game folder often holds archives that no build made: the original game's,
// or ones made with `pack`. A build therefore keeps a list of the archives it
// wrote, with their size and a fingerprint of their contents, in this hidden
// file of the game folder; it replaces or removes only archives that still
// match their record.
inline constexpr std::string_view kBuildManifestName = ".vnktool-build";

struct ManifestRecord {
    std::string fileName;  // as it stands in the game folder
    std::uint64_t size = 0;
    std::string sha256;  // lower-case hex
};

struct BuildManifest {
    std::vector<ManifestRecord> records;

    // The record of a file name (compared without regard to ASCII case), or
    // nullptr.
    const ManifestRecord* Find(std::string_view fileName) const;
    // Adds the record, or replaces the one of the same name.
    void Put(ManifestRecord record);
    void Remove(std::string_view fileName);
};

ManifestRecord RecordOf(std::string fileName, std::span<const std::uint8_t> data);

// Whether `record` describes these bytes.
bool Matches(const ManifestRecord& record, std::span<const std::uint8_t> data);

// One record a line: "NAME SIZE SHA256". Lines that are not such a record of
// an archive the engine opens (a comment, damage, a name with a folder in it)
// are skipped, so that a changed manifest can never make a build touch any
// other file.
BuildManifest ParseBuildManifest(std::string_view text);
std::string FormatBuildManifest(const BuildManifest& manifest);

// Whether `fileName` (compared without regard to ASCII case) is the name of
// one of the data archives the engine opens.
bool IsGameArchiveName(std::string_view fileName);

}  // namespace varnok::vnktool
