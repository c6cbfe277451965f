#pragma once

#include <cstdint>
#include <span>

namespace varnok {

// The reflected CRC-32 of IEEE 802.3 (polynomial 0xEDB88320), one byte at a
// time through a table: crc = (crc >> 8) ^ table[(crc ^ byte) & 0xFF]. The
// register starts at `initial` and is returned as it stands, with no final
// inversion; the usual zip checksum is Crc32(data, 0xFFFFFFFF) ^ 0xFFFFFFFF.
std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t initial);

}  // namespace varnok
