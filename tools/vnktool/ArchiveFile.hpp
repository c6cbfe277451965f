#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "resources/format/ArchiveIndex.hpp"

namespace varnok::vnktool {

struct OpenedArchive {
    std::filesystem::path path;
    ArchiveIndex index;
};

// Reads the index of the archive file at `path`. Without a layout the layout
// is detected: the file is read as both; when both readings are valid, the
// script layout is taken for names starting with "vk_data" and the media
// layout otherwise. On failure `error` says why, starting with the path.
std::optional<OpenedArchive> OpenArchive(const std::filesystem::path& path,
                                         std::optional<IndexLayout> layout, std::string* error);

// The data of one entry; nullopt when the file cannot be read there any more.
std::optional<std::vector<std::uint8_t>> ReadEntryData(const OpenedArchive& archive,
                                                       const ArchiveEntry& entry);

}  // namespace varnok::vnktool
