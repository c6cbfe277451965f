/*
 * Reads through a span behind bounds checks: a read moves position_ only after Require has agreed.
 * Nothing here clears failed_, so after one failure later reads and seeks fail too and the
 * position stays put.
 */
#include "core/ByteReader.hpp"

#include <cstring>

namespace varnok {

bool ByteReader::Require(std::size_t count) {
    // Comparing with Remaining() instead of adding to position_ keeps a huge count from wrapping
    // round.
    if (failed_ || count > Remaining()) {
        failed_ = true;
        return false;
    }
    return true;
}

bool ByteReader::Seek(std::size_t position) {
    // The position just past the last byte is allowed: with 10 bytes, Seek(10) succeeds and the
    // next U8() fails.
    if (failed_ || position > data_.size()) {
        failed_ = true;
        return false;
    }
    position_ = position;
    return true;
}

bool ByteReader::Skip(std::size_t count) {
    if (!Require(count)) return false;
    position_ += count;
    return true;
}

std::uint8_t ByteReader::U8() {
    if (!Require(1)) return 0;
    return data_[position_++];
}

std::uint16_t ByteReader::U16() {
    if (!Require(2)) return 0;
    const auto* p = data_.data() + position_;
    position_ += 2;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ByteReader::U32() {
    if (!Require(4)) return 0;
    const auto* p = data_.data() + position_;
    position_ += 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count) {
    if (!Require(count)) return {};
    auto view = data_.subspan(position_, count);
    position_ += count;
    return view;
}

std::string_view ByteReader::FixedText(std::size_t width) {
    auto field = Bytes(width);
    // A zero width and a failed read both give empty text; Failed() tells them apart.
    if (field.empty()) return {};
    const auto* begin = reinterpret_cast<const char*>(field.data());
    const void* nul = std::memchr(begin, 0, field.size());
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : field.size();
    return {begin, length};
}

}  // namespace varnok
