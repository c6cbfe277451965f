#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace varnok {

// Reads little-endian values from a byte span without ever stepping outside it.
// A read past the end fails: it returns zero and latches the failure, so a
// parser can read a whole record and check Failed() once before using it.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Size() const { return data_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return data_.size() - position_; }
    bool Failed() const { return failed_; }

    bool Seek(std::size_t position);
    bool Skip(std::size_t count);

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // A view of the next `count` bytes; empty (and failed) when fewer remain.
    std::span<const std::uint8_t> Bytes(std::size_t count);

    // A fixed-width field holding a NUL-terminated text: the bytes before the
    // first NUL, or the whole field when it has none.
    std::string_view FixedText(std::size_t width);

  private:
    bool Require(std::size_t count);

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace varnok
