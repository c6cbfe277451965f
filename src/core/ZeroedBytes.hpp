#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "core/HeapBytes.hpp"

namespace varnok {

// A fixed number of bytes, zero at first. The storage comes zeroed from the
// allocator (calloc), which for a block this large maps fresh pages: what is
// never written takes no memory and no time to clear. The script buffers are
// a quarter of a megabyte each, of which a script uses a small part.
class ZeroedBytes {
  public:
    explicit ZeroedBytes(std::size_t size) : size_(size), bytes_(Allocate(size)) {}
    ZeroedBytes(const ZeroedBytes& other) : ZeroedBytes(other.size_) {
        std::memcpy(bytes_.get(), other.bytes_.get(), size_);
    }
    ZeroedBytes& operator=(const ZeroedBytes& other) {
        if (this != &other) *this = ZeroedBytes(other);
        return *this;
    }
    ZeroedBytes(ZeroedBytes&&) noexcept = default;
    ZeroedBytes& operator=(ZeroedBytes&&) noexcept = default;

    std::size_t size() const { return size_; }
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::uint8_t* begin() { return bytes_.get(); }
    std::uint8_t* end() { return bytes_.get() + size_; }
    const std::uint8_t* begin() const { return bytes_.get(); }
    const std::uint8_t* end() const { return bytes_.get() + size_; }
    std::uint8_t& operator[](std::size_t at) { return bytes_[at]; }
    std::uint8_t operator[](std::size_t at) const { return bytes_[at]; }

  private:
    static HeapBytes Allocate(std::size_t size) {
        HeapBytes bytes = AllocateZeroedBytes(size);
        if (!bytes) throw std::bad_alloc();
        return bytes;
    }

    std::size_t size_;
    HeapBytes bytes_;
};

}  // namespace varnok
