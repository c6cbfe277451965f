/*
 * Opens an archive by reading its index, and fetches the data of single entries on request. No
 * file handle is kept: an OpenedArchive holds the path and the index, and ReadEntryData goes back
 * to the file by that path. The offsets therefore fit only as long as the file is not changed in
 * between.
 */
#include "vnktool/ArchiveFile.hpp"

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "vnktool/CommandLine.hpp"

namespace varnok::vnktool {

namespace fs = std::filesystem;

namespace {

// Only the first seven bytes count, in either case, so "VK_DATA2.VNK" qualifies too. A name
// shorter than the prefix fails the size test.
bool NamedLikeScriptArchive(const fs::path& path) {
    constexpr std::string_view kPrefix = "vk_data";
    const std::string name = path.filename().string();
    return name.size() >= kPrefix.size() &&
           sjis::EqualsIgnoreCase(std::string_view(name).substr(0, kPrefix.size()), kPrefix);
}

std::optional<ArchiveIndex> ReadIndexAs(const fs::path& path, std::uint64_t fileSize,
                                        IndexLayout layout, std::string* error) {
    // The index reader asks for the byte ranges it needs through this callback; the file size is
    // passed along beside it.
    return ReadArchiveIndex(
        layout, fileSize,
        [&path](std::uint64_t offset, std::size_t size) {
            return ReadFileRange(path, offset, size);
        },
        error);
}

}  // namespace

std::optional<OpenedArchive> OpenArchive(const fs::path& path, std::optional<IndexLayout> layout,
                                         std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        *error = path.string() + ": " + (ec ? ec.message() : std::string("not a file"));
        return std::nullopt;
    }
    const std::uint64_t fileSize = fs::file_size(path, ec);
    if (ec) {
        *error = path.string() + ": " + ec.message();
        return std::nullopt;
    }

    // A layout given by the user is binding: when the index does not read that way, the other
    // layout is not tried.
    if (layout) {
        std::string reason;
        auto index = ReadIndexAs(path, fileSize, *layout, &reason);
        if (!index) {
            *error = path.string() + ": damaged archive index (layout " + LayoutLetter(*layout) +
                     "): " + reason;
            return std::nullopt;
        }
        return OpenedArchive{path, std::move(*index)};
    }

    std::string scriptReason, mediaReason;
    auto asScript = ReadIndexAs(path, fileSize, IndexLayout::Script, &scriptReason);
    auto asMedia = ReadIndexAs(path, fileSize, IndexLayout::Media, &mediaReason);
    // Both readings can succeed, and then the name decides: "vk_data2.vnk" is taken as layout S,
    // "vk_gra.vnk" as layout M. The name plays no part when only one reading is valid.
    if (asScript && asMedia)
        return OpenedArchive{path, std::move(NamedLikeScriptArchive(path) ? *asScript : *asMedia)};
    if (asScript) return OpenedArchive{path, std::move(*asScript)};
    if (asMedia) return OpenedArchive{path, std::move(*asMedia)};
    *error = path.string() + ": damaged archive index (as layout S: " + scriptReason +
             "; as layout M: " + mediaReason + ")";
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadEntryData(const OpenedArchive& archive,
                                                       const ArchiveEntry& entry) {
    return ReadFileRange(archive.path, static_cast<std::uint64_t>(entry.offset),
                         static_cast<std::size_t>(entry.size));
}

}  // namespace varnok::vnktool
