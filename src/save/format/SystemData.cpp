/*
 * Reads, checks, merges and writes the player's lasting data. Blocks lays the four bit blocks out
 * in file order, and both SystemDataCrc and SerializeSystemData build on it, so the checksum
 * covers the very bytes that are written. A caller that updates the file merges first, then stores
 * the display counter and serializes last.
 */
#include "save/format/SystemData.hpp"

#include <cstring>

#include "core/ByteReader.hpp"
#include "core/ByteWriter.hpp"
#include "core/Crc32.hpp"

namespace varnok {

namespace {

constexpr std::size_t kCounterOffset = 252;  // inside the picture-seen block

template <std::size_t N>
void Read(ByteReader& in, std::array<std::uint8_t, N>& block) {
    const auto bytes = in.Bytes(N);
    if (bytes.size() == N) std::memcpy(block.data(), bytes.data(), N);
}

template <std::size_t N>
void Or(const std::array<std::uint8_t, N>& from, std::array<std::uint8_t, N>& into) {
    for (std::size_t i = 0; i < N; ++i)
        into[i] |= from[i];
}

std::vector<std::uint8_t> Blocks(const SystemDataFile& data) {
    ByteWriter out;
    // Reserves room for the four checksum bytes as well, which SerializeSystemData appends to this
    // vector.
    out.Data().reserve(kSystemDataSize);
    out.Bytes(data.eFlags);
    out.Bytes(data.pictureSeen);
    out.Bytes(data.sceneSeen);
    out.Bytes(data.readMarks);
    return std::move(out.Data());
}

}  // namespace

std::optional<SystemDataFile> ParseSystemData(std::span<const std::uint8_t> bytes,
                                              std::string* error) {
    if (bytes.size() != kSystemDataSize) {
        *error = std::to_string(bytes.size()) + " bytes: the system data has " +
                 std::to_string(kSystemDataSize);
        return std::nullopt;
    }
    ByteReader in(bytes);
    SystemDataFile data;
    Read(in, data.eFlags);
    Read(in, data.pictureSeen);
    Read(in, data.sceneSeen);
    Read(in, data.readMarks);
    const std::uint32_t stored = in.U32();
    // The checksum covers the first 10880 bytes, 128 + 256 + 256 + 10240, and leaves out its own
    // four.
    const std::uint32_t computed = Crc32(bytes.first(kSystemDataCheckedSize), kSystemDataCrcStart);
    if (in.Failed() || stored != computed) {
        *error = "checksum mismatch: the file stores " + std::to_string(stored) +
                 ", its blocks give " + std::to_string(computed);
        return std::nullopt;
    }
    return data;
}

std::uint32_t SystemDataCrc(const SystemDataFile& data) {
    return Crc32(Blocks(data), kSystemDataCrcStart);
}

std::vector<std::uint8_t> SerializeSystemData(const SystemDataFile& data) {
    std::vector<std::uint8_t> bytes = Blocks(data);
    const std::uint32_t crc = Crc32(bytes, kSystemDataCrcStart);
    // Lowest byte first: 0x11223344 is written as 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    return bytes;
}

// The OR spoils a plain number: counters 5 and 6 merge to 7. StoreDisplayCounter therefore has to
// come after the merge.
void MergeSystemData(const SystemDataFile& file, SystemDataFile& memory) {
    Or(file.eFlags, memory.eFlags);
    Or(file.pictureSeen, memory.pictureSeen);
    Or(file.sceneSeen, memory.sceneSeen);
    Or(file.readMarks, memory.readMarks);
}

std::int32_t DisplayCounter(const SystemDataFile& data) {
    const auto* p = data.pictureSeen.data() + kCounterOffset;
    // Bytes are widened to unsigned before shifting, since a top byte of 128 or more would not fit
    // a signed int. A counter of 300 is stored as 2C 01 00 00.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

void StoreDisplayCounter(SystemDataFile& data, std::int32_t counter) {
    const auto value = static_cast<std::uint32_t>(counter);
    for (int i = 0; i < 4; ++i)
        data.pictureSeen[kCounterOffset + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace varnok
