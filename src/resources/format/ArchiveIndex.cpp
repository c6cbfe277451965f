/*
 * Reads, searches and builds archives made of a header, fixed-size index records and the entries'
 * data. ParseArchiveIndex wraps a memory block as a byte source and leaves the work to
 * ReadArchiveIndex, which checks sizes before it trusts them and then fills both the entry list
 * and the name map that Find uses. BuildArchive writes the same layout, working out all offsets
 * before any data is written. Script bytes pass through neither transformed, so callers apply
 * TransformScriptBytes themselves.
 */
#include "resources/format/ArchiveIndex.hpp"

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

// `error` may be null when the caller does not want the reason.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

// Relies on firstByName agreeing with `entries`: an entry added without its map item is not found.
// The pointer is good as long as `entries` is not changed.
const ArchiveEntry* ArchiveIndex::Find(std::string_view name) const {
    const auto found = firstByName.find(sjis::UpperCase(name));
    if (found == firstByName.end()) return nullptr;
    const ArchiveEntry& entry = entries[found->second];
    // Upper-cased names are equal exactly when they match without regard to
    // case, but for one that ends in half a double-byte character, which
    // matches nothing.
    return sjis::EqualsIgnoreCase(entry.name, found->first) ? &entry : nullptr;
}

std::optional<ArchiveIndex> ReadArchiveIndex(IndexLayout layout, std::uint64_t fileSize,
                                             const ArchiveByteSource& read, std::string* error) {
    const std::size_t headerSize = layout == IndexLayout::Script ? 4 : 8;
    // Must come first: the subtraction of headerSize further down would wrap around for a shorter
    // file.
    if (fileSize < headerSize) {
        Fail(error, "too short for an archive index");
        return std::nullopt;
    }
    auto header = read(0, headerSize);
    if (!header) {
        Fail(error, "cannot read the index header");
        return std::nullopt;
    }
    ByteReader headerReader(*header);
    const std::int32_t count = headerReader.I32();
    const std::int32_t width =
        layout == IndexLayout::Script ? kScriptNameWidth : headerReader.I32();
    if (count < 0 || width < 0) {
        Fail(error, "negative entry count or name width in the index");
        return std::nullopt;
    }
    const std::uint64_t recordSize = static_cast<std::uint64_t>(width) + 8;
    // 64 bits hold the product even for the largest count and width. Ten script entries take 24 *
    // 10 = 240 bytes, so with the header the file needs at least 244.
    const std::uint64_t blockSize = recordSize * static_cast<std::uint64_t>(count);
    if (blockSize > fileSize - headerSize) {
        Fail(error,
             "the index claims " + std::to_string(count) + " entries, more than the file can hold");
        return std::nullopt;
    }
    auto block = read(headerSize, static_cast<std::size_t>(blockSize));
    if (!block) {
        Fail(error, "cannot read the index records");
        return std::nullopt;
    }

    ArchiveIndex index;
    index.layout = layout;
    index.nameWidth = width;
    // The count is bounded by now: each record takes at least 8 bytes of the file, so a made-up
    // count cannot ask for a huge reservation.
    index.entries.reserve(static_cast<std::size_t>(count));
    ByteReader records(*block);
    for (std::int32_t i = 0; i < count; ++i) {
        ArchiveEntry entry;
        entry.storedName = std::string(records.FixedText(static_cast<std::size_t>(width)));
        entry.offset = records.I32();
        entry.size = records.I32();
        if (records.Failed()) {
            Fail(error, "truncated index record " + std::to_string(i));
            return std::nullopt;
        }
        // Added in 64 bits, where two 32-bit values cannot overflow. In a file of 250 bytes,
        // offset 200 with size 50 just fits and size 51 does not.
        if (entry.offset < 0 || entry.size < 0 ||
            static_cast<std::uint64_t>(entry.offset) + static_cast<std::uint64_t>(entry.size) >
                fileSize) {
            Fail(error,
                 "entry \"" + sjis::ToUtf8(entry.storedName) + "\" lies past the end of the file");
            return std::nullopt;
        }
        entry.name = sjis::UpperCase(entry.storedName);
        index.entries.push_back(std::move(entry));
    }
    index.firstByName.reserve(index.entries.size());
    // emplace leaves an existing key alone, so of two entries with one name at 3 and 7 the map
    // keeps 3.
    for (std::size_t i = 0; i < index.entries.size(); ++i)
        index.firstByName.emplace(index.entries[i].name, i);
    return index;
}

std::optional<ArchiveIndex> ParseArchiveIndex(IndexLayout layout,
                                              std::span<const std::uint8_t> archive,
                                              std::string* error) {
    return ReadArchiveIndex(
        layout, archive.size(),
        [archive](std::uint64_t offset,
                  std::size_t size) -> std::optional<std::vector<std::uint8_t>> {
            // Compared by subtraction, as offset + size could wrap around; the first test keeps
            // the subtraction from doing so.
            if (offset > archive.size() || size > archive.size() - offset) return std::nullopt;
            auto part = archive.subspan(static_cast<std::size_t>(offset), size);
            return std::vector<std::uint8_t>(part.begin(), part.end());
        },
        error);
}

std::optional<std::vector<std::uint8_t>> BuildArchive(IndexLayout layout, int nameWidth,
                                                      std::span<const ArchiveInput> entries,
                                                      std::string* error) {
    // The script layout has no width field, so the caller's width is ignored.
    if (layout == IndexLayout::Script) nameWidth = kScriptNameWidth;
    if (nameWidth < 1) {
        Fail(error, "the name width must be at least 1");
        return std::nullopt;
    }
    const std::size_t headerSize = layout == IndexLayout::Script ? 4 : 8;
    // Data starts right after the index. Two script entries give 4 + 24 * 2 = 52; if the first
    // holds 100 bytes, the second starts at 152.
    std::uint64_t dataOffset =
        headerSize + (static_cast<std::uint64_t>(nameWidth) + 8) * entries.size();
    ByteWriter out;
    out.I32(static_cast<std::int32_t>(entries.size()));
    if (layout == IndexLayout::Media) out.I32(nameWidth);
    for (const auto& entry : entries) {
        // Equal length is refused as well, to leave room for the NUL: a script name has at most 15
        // bytes.
        if (entry.name.size() >= static_cast<std::size_t>(nameWidth)) {
            Fail(error, "entry name \"" + sjis::ToUtf8(entry.name) + "\" is longer than " +
                            std::to_string(nameWidth - 1) + " bytes");
            return std::nullopt;
        }
        // Offsets and sizes are stored as signed 32-bit numbers, and the reader rejects negative
        // ones.
        if (dataOffset + entry.data.size() > 0x7FFFFFFF) {
            Fail(error, "the archive would be larger than 2 GiB");
            return std::nullopt;
        }
        out.FixedText(entry.name, static_cast<std::size_t>(nameWidth));
        out.I32(static_cast<std::int32_t>(dataOffset));
        out.I32(static_cast<std::int32_t>(entry.data.size()));
        dataOffset += entry.data.size();
    }
    // Must follow the order of the loop above, which gave out the offsets.
    for (const auto& entry : entries)
        out.Bytes(entry.data);
    return std::move(out.Data());
}

void TransformScriptBytes(std::span<std::uint8_t> bytes) {
    // The cast keeps the low 8 bits: 1 becomes 255 and 255 becomes 1, while 256 - 0 wraps back to
    // 0, so a NUL stays a NUL.
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(256 - b);
}

}  // namespace varnok
