#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnok {

// "save0.dat": what belongs to the player rather than to one game, as four
// bit blocks and a CRC-32 over them. The engine holds the same four blocks in
// memory; every write merges the file into memory first, so that a bit once
// set in either copy is never lost.
constexpr std::size_t kSystemDataSize = 10884;
constexpr std::size_t kSystemDataCheckedSize = 10880;  // the bytes the CRC covers
constexpr std::uint32_t kSystemDataCrcStart = 1234;

struct SystemDataFile {
    std::array<std::uint8_t, 128> eFlags{};  // permanent flags E000-E999
    // Picture-seen bits 0 to 1999 in bytes 0 to 249, two zero bytes and the
    // display counter in the last four.
    std::array<std::uint8_t, 256> pictureSeen{};
    std::array<std::uint8_t, 256> sceneSeen{};  // bits 0 to 1999, then six zero bytes
    std::array<std::uint8_t, 10240> readMarks{};
};

// Reads "save0.dat". A file of another size or whose checksum does not match
// is refused with the reason: the caller then starts the file again from
// what it holds in memory.
std::optional<SystemDataFile> ParseSystemData(std::span<const std::uint8_t> bytes,
                                              std::string* error);

// The file: the blocks and their CRC-32, exactly kSystemDataSize bytes.
std::vector<std::uint8_t> SerializeSystemData(const SystemDataFile& data);

// The checksum the file stores after its blocks.
std::uint32_t SystemDataCrc(const SystemDataFile& data);

// ORs every byte of the file's blocks into memory's, the counter bytes too.
void MergeSystemData(const SystemDataFile& file, SystemDataFile& memory);

// The display counter (sprite-set changes shown outside skip mode): it lives
// in its own integer while the game runs and sits in the picture-seen
// block's last four bytes only in the file. At start-up it is taken from the
// merged block; every later write puts the running count there.
std::int32_t DisplayCounter(const SystemDataFile& data);
void StoreDisplayCounter(SystemDataFile& data, std::int32_t counter);

}  // namespace varnok
