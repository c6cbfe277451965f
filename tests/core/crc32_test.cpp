#include "core/Crc32.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace varnok {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Crc32, MatchesTheStandardCheckAndStartsWhereItIsTold) {
    // With the usual start and final inversion it is the zip checksum.
    EXPECT_EQ(Crc32(BytesOf("123456789"), 0xFFFFFFFF) ^ 0xFFFFFFFF, 0xCBF43926u);
    // The system data's register starts at 1234 and is kept as it stands.
    EXPECT_EQ(Crc32(BytesOf("123456789"), 1234), 0x93464ACDu);
    EXPECT_EQ(Crc32({}, 1234), 1234u);
}

}  // namespace
}  // namespace varnok
