#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Reads `size` bytes at `offset`; nullopt when the file cannot be opened or is
// too short.
std::optional<std::vector<std::uint8_t>> ReadFileRange(const std::filesystem::path& path,
                                                       std::uint64_t offset, std::size_t size);
// The same into a buffer the caller keeps (its memory is reused); false, with
// the buffer's contents undefined, when the range cannot be read.
bool ReadFileRangeInto(const std::filesystem::path& path, std::uint64_t offset, std::size_t size,
                       std::vector<std::uint8_t>& buffer);

// Writes a file so that a crash never leaves half of it: the data goes to a
// temporary file in the same folder, is flushed to disk and then renamed over
// the old file. Returns an error text (UTF-8) or an empty string.
std::string WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> data);
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

// Game folders copied from Windows media often have upper-case file names.
// Finds `name` in `folder` exactly, or else the one entry whose name matches
// it without regard to ASCII case. Returns the path to use, or nullopt.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

}  // namespace varnok
