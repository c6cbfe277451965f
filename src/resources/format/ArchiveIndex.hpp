#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnok {

// The two index layouts of the data archives. Both start with the entry count;
// the script layout has 16-byte name fields, the media layout gives the name
// width in its header.
enum class IndexLayout : std::uint8_t { Script, Media };

constexpr int kScriptNameWidth = 16;

struct ArchiveEntry {
    std::string storedName;  // as written in the index (Shift-JIS)
    std::string name;        // upper-cased, the name lookups compare with
    std::int32_t offset = 0;
    std::int32_t size = 0;
};

struct ArchiveIndex {
    IndexLayout layout = IndexLayout::Media;
    int nameWidth = 0;
    std::vector<ArchiveEntry> entries;  // in index order; duplicates kept
    // Each upper-cased name's first entry, made as the index is read: scripts
    // name pictures and voices thousands of times, and a voice archive may
    // hold as many entries, too many to search one by one at every line.
    std::unordered_map<std::string, std::size_t> firstByName;

    // The first entry whose name equals `name` without regard to case.
    const ArchiveEntry* Find(std::string_view name) const;
};

// Reads `size` bytes at `offset` of the archive; nullopt when they are not there.
using ArchiveByteSource =
    std::function<std::optional<std::vector<std::uint8_t>>(std::uint64_t offset, std::size_t size)>;

// Reads an index through `read` from an archive of `fileSize` bytes. The index
// is checked against the file before anything is allocated for it: a negative
// count or width, a record block larger than the file, or an entry whose data
// lies outside the file makes the whole index unusable, and `error` says why.
std::optional<ArchiveIndex> ReadArchiveIndex(IndexLayout layout, std::uint64_t fileSize,
                                             const ArchiveByteSource& read, std::string* error);

// The same for an archive held in memory.
std::optional<ArchiveIndex> ParseArchiveIndex(IndexLayout layout,
                                              std::span<const std::uint8_t> archive,
                                              std::string* error);

struct ArchiveInput {
    std::string name;  // Shift-JIS, stored as given
    std::vector<std::uint8_t> data;
};

// Builds an archive: the index, then every entry's data in order. Fails (with
// `error`) when a name does not fit the name field with its terminating NUL.
std::optional<std::vector<std::uint8_t>> BuildArchive(IndexLayout layout, int nameWidth,
                                                      std::span<const ArchiveInput> entries,
                                                      std::string* error);

// Scripts are stored with every byte negated; the transform is its own inverse.
void TransformScriptBytes(std::span<std::uint8_t> bytes);

}  // namespace varnok
