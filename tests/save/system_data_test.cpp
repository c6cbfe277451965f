/*
 * Tests the byte formats of the system data and the recollection slots without a running game.
 * Sample sets bits at the edges of the blocks, and the tests look for them in the serialized
 * bytes, parse them back and damage them. MergeSystemData is tested on two structures in memory,
 * with the display counter treated apart from the flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Crc32.hpp"
#include "save/format/RecollectionFile.hpp"
#include "save/format/SystemData.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Flags are packed with the lowest bit first: E999 is 124 * 8 + 7, so it is 0x80 in byte 124. The
// counter has four different bytes, which makes their order in the file visible.
SystemDataFile Sample() {
    SystemDataFile data;
    data.eFlags[124] = 0x80;       // E999
    data.pictureSeen[0] = 0x01;    // picture 0
    data.pictureSeen[249] = 0x80;  // picture 1999
    StoreDisplayCounter(data, 0x01020304);
    data.sceneSeen[1] = 0x04;      // scene 10
    data.readMarks[10000] = 0x01;  // mark 80000
    return data;
}

// Puts the little-endian checksum together by hand. The top byte is cast before its shift, since
// as a plain int it could be shifted into the sign bit.
std::uint32_t StoredCrc(const Bytes& bytes) {
    return static_cast<std::uint32_t>(bytes[10880]) | bytes[10881] << 8 | bytes[10882] << 16 |
           static_cast<std::uint32_t>(bytes[10883]) << 24;
}

TEST(SystemData, BlocksCounterAndChecksumLieAtTheirOffsets) {
    const Bytes bytes = SerializeSystemData(Sample());
    ASSERT_EQ(bytes.size(), 10884u);
    EXPECT_EQ(bytes[124], 0x80);
    EXPECT_EQ(bytes[128], 0x01);
    EXPECT_EQ(bytes[128 + 249], 0x80);
    // The picture flags end at 128 + 250 = 378, and two zero bytes fill the gap up to the counter
    // at 380.
    EXPECT_EQ(bytes[378], 0);
    EXPECT_EQ(bytes[379], 0);
    EXPECT_EQ((Bytes{bytes.begin() + 380, bytes.begin() + 384}), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(bytes[384 + 1], 0x04);
    EXPECT_EQ(bytes[640 + 10000], 0x01);
    // The checksum covers all bytes in front of it, and SystemDataCrc must get the same value from
    // the structure.
    EXPECT_EQ(StoredCrc(bytes), Crc32(std::span(bytes).first(10880), 1234));
    EXPECT_EQ(StoredCrc(bytes), SystemDataCrc(Sample()));

    std::string error;
    const auto back = ParseSystemData(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(SerializeSystemData(*back), bytes);
    EXPECT_EQ(DisplayCounter(*back), 0x01020304);
}

TEST(SystemData, OneChangedByteOrAWrongSizeIsRefused) {
    const Bytes good = SerializeSystemData(Sample());
    std::string error;
    // One flipped bit is enough, also in the filler byte 379 and in the checksum itself at 10880
    // and 10883.
    for (const std::size_t offset : {0, 130, 379, 383, 5000, 10879, 10880, 10883}) {
        Bytes bytes = good;
        bytes[offset] ^= 0x20;
        EXPECT_FALSE(ParseSystemData(bytes, &error)) << offset;
        EXPECT_NE(error.find("checksum"), std::string::npos) << error;
    }
    // 10880 bytes is the zero file without a checksum that a rebuild starts from.
    for (const std::size_t size : {0, 10880, 10883, 10885}) {
        Bytes bytes = good;
        bytes.resize(size);
        // A wrong size must be reported as such, with the number of bytes, and not as a bad
        // checksum.
        EXPECT_FALSE(ParseSystemData(bytes, &error)) << size;
        EXPECT_NE(error.find(std::to_string(size) + " bytes"), std::string::npos) << error;
    }
}

TEST(SystemData, MergingKeepsEveryBitOfBothSides) {
    SystemDataFile file = Sample();
    SystemDataFile memory;
    memory.eFlags[0] = 0x02;  // E001, set only in memory
    memory.readMarks[3] = 0x10;
    // E999 was cleared by a script in memory while the file still holds it.
    MergeSystemData(file, memory);
    EXPECT_EQ(memory.eFlags[0], 0x02);
    EXPECT_EQ(memory.eFlags[124], 0x80);
    EXPECT_EQ(memory.readMarks[3], 0x10);
    EXPECT_EQ(memory.readMarks[10000], 0x01);
    EXPECT_EQ(memory.sceneSeen[1], 0x04);
    EXPECT_EQ(memory.pictureSeen[249], 0x80);
    // At start-up memory is all zero, so the counter read after the merge is
    // the file's; later writes put the running count in its place.
    EXPECT_EQ(DisplayCounter(memory), 0x01020304);
    // Storing replaces the old counter. An OR with it would leave 0x01020307.
    StoreDisplayCounter(memory, 7);
    EXPECT_EQ(DisplayCounter(memory), 7);
    EXPECT_EQ(memory.pictureSeen[249], 0x80);

    // Every byte of the result is the OR of both sides.
    SystemDataFile a, b;
    // The patterns overlap, so other ways of joining them would show: for i = 3, 0x6F | 0x26 is
    // 0x6F, while a sum would be 0x95.
    for (std::size_t i = 0; i < a.readMarks.size(); ++i) {
        a.readMarks[i] = static_cast<std::uint8_t>(i * 37);
        b.readMarks[i] = static_cast<std::uint8_t>(i * 11 + 5);
    }
    // Merges into a copy, because b is needed unchanged for the comparison.
    SystemDataFile merged = b;
    MergeSystemData(a, merged);
    for (std::size_t i = 0; i < a.readMarks.size(); ++i)
        ASSERT_EQ(merged.readMarks[i], a.readMarks[i] | b.readMarks[i]) << i;
}

TEST(RecollectionFile, RoundTripsAndRefusesDamage) {
    RecollectionFile file;
    file.slots[0].scenes[0] = 12;
    file.slots[1].scenes[2] = 7;
    file.slots[9].scenes[49] = -1;
    file.slots[3].name.Assign("Favourites");
    const Bytes bytes = SerializeRecollectionFile(file);
    // Ten slots of 50 numbers take 2000 bytes, and ten names of 64 bytes follow. Scene 2 of slot 1
    // is thus at (50 + 2) * 4 = 208, and the last number, -1, ends at byte 1999.
    ASSERT_EQ(bytes.size(), 2640u);
    EXPECT_EQ(bytes[0], 12);
    EXPECT_EQ(bytes[(50 + 2) * 4], 7);
    EXPECT_EQ(bytes[1999], 0xFF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[2000 + 3 * 64])), "Favourites");

    std::string error;
    const auto back = ParseRecollectionFile(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(SerializeRecollectionFile(*back), bytes);
    EXPECT_EQ(back->slots[3].name.View(), "Favourites");

    Bytes shorter = bytes;
    shorter.pop_back();
    EXPECT_FALSE(ParseRecollectionFile(shorter, &error));
    Bytes unterminated = bytes;
    // Fills all 64 bytes of one name so that it has no NUL; the size stays right, and the error
    // must say which slot is bad.
    std::fill(unterminated.begin() + 2000 + 5 * 64, unterminated.begin() + 2000 + 6 * 64, 'n');
    EXPECT_FALSE(ParseRecollectionFile(unterminated, &error));
    EXPECT_NE(error.find("slot 5"), std::string::npos) << error;
}

}  // namespace
}  // namespace varnok
