#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace varnok {

// Bytes from malloc or calloc, freed with free: calloc's zeroed pages and
// storage that changes owner without a copy (a decoded picture becoming a
// surface) both need the C allocator rather than new[].
struct FreeBytes {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};
using HeapBytes = std::unique_ptr<std::uint8_t[], FreeBytes>;

// `size` uninitialised bytes, or null when there is no memory.
inline HeapBytes AllocateBytes(std::size_t size) {
    return HeapBytes(static_cast<std::uint8_t*>(std::malloc(size)));
}
// `size` zeroed bytes (at least one), or null when there is no memory.
inline HeapBytes AllocateZeroedBytes(std::size_t size) {
    return HeapBytes(static_cast<std::uint8_t*>(std::calloc(size == 0 ? 1 : size, 1)));
}

}  // namespace varnok
