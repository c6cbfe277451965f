/*
 * Checks that archive indexes survive being built and read back in both layouts, that damaged ones
 * are refused, and that the script byte transform undoes itself. Round trips go through
 * BuildArchive and ParseArchiveIndex. MediaArchive instead writes whatever numbers it is given, so
 * the reader can be handed indexes that contradict their own data.
 */
#include <gtest/gtest.h>

#include "core/ByteWriter.hpp"
#include "resources/format/ArchiveIndex.hpp"

namespace varnok {
namespace {

// A media-layout archive: N, W, records, data.
std::vector<std::uint8_t> MediaArchive(std::int32_t count, std::int32_t width,
                                       std::vector<std::tuple<std::string, int, int>> records,
                                       std::size_t dataBytes) {
    ByteWriter out;
    out.I32(count);
    out.I32(width);
    for (const auto& [name, offset, size] : records) {
        // A record takes width + 8 bytes after the 8-byte header, so with one record of width 8
        // the data starts at 8 + 16 = 24. The cases with a negative or huge width pass no records,
        // as the cast would turn -5 into an enormous field.
        out.FixedText(name, static_cast<std::size_t>(width));
        out.I32(offset);
        out.I32(size);
    }
    for (std::size_t i = 0; i < dataBytes; ++i)
        out.U8(static_cast<std::uint8_t>(i));
    return out.Data();
}

TEST(ArchiveIndex, ReadsBothLayoutsWithUpperCasedNames) {
    std::string error;
    std::vector<ArchiveInput> inputs{{"main", {1, 2, 3}}, {"Bg01", {4}}};
    for (auto layout : {IndexLayout::Script, IndexLayout::Media}) {
        auto bytes = BuildArchive(layout, 12, inputs, &error);
        ASSERT_TRUE(bytes) << error;
        auto index = ParseArchiveIndex(layout, *bytes, &error);
        ASSERT_TRUE(index) << error;
        ASSERT_EQ(index->entries.size(), 2u);
        EXPECT_EQ(index->entries[0].name, "MAIN");
        EXPECT_EQ(index->entries[0].storedName, "main");
        EXPECT_EQ(index->entries[1].size, 1);
        ASSERT_NE(index->Find("bg01"), nullptr);
        // Offsets count from the start of the archive, not from the end of the index, so they
        // index the bytes directly.
        EXPECT_EQ((*bytes)[static_cast<std::size_t>(index->Find("BG01")->offset)], 4);
    }
}

TEST(ArchiveIndex, FirstOfDuplicateNamesWinsAndEmptyArchiveFindsNothing) {
    std::string error;
    // Both names become "A" once upper-cased. The two entries are kept, and Find returns the
    // earlier one, whose byte is 1.
    std::vector<ArchiveInput> inputs{{"a", {1}}, {"A", {2}}};
    auto bytes = BuildArchive(IndexLayout::Media, 8, inputs, &error);
    auto index = ParseArchiveIndex(IndexLayout::Media, *bytes, &error);
    EXPECT_EQ(index->entries.size(), 2u);
    EXPECT_EQ((*bytes)[static_cast<std::size_t>(index->Find("a")->offset)], 1);

    auto empty = ParseArchiveIndex(IndexLayout::Media, MediaArchive(0, 32, {}, 0), &error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Find("anything"), nullptr);
}

TEST(ArchiveIndex, NameFillingTheWholeFieldIsKeptWhole) {
    std::string error;
    // Four letters in a four-byte field leave no room for a closing zero, so the reader must stop
    // at the width. Offset 20 with size 0 lies exactly at the end of the file (8 + 4 + 8), which
    // is allowed.
    auto index =
        ParseArchiveIndex(IndexLayout::Media, MediaArchive(1, 4, {{"ABCD", 20, 0}}, 0), &error);
    ASSERT_TRUE(index) << error;
    EXPECT_EQ(index->entries[0].name, "ABCD");
}

TEST(ArchiveIndex, DamagedIndexesAreRefusedWithAReason) {
    // Two records of width 0x7FFFFFF0 overflow a 32-bit product, so the size check needs wider
    // arithmetic. In "data past the end" the entry claims bytes 24 to 124 of a 28-byte file.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"negative count", MediaArchive(-1, 16, {}, 0)},
        {"negative width", MediaArchive(1, -5, {}, 0)},
        {"count too large for the file", MediaArchive(1000000, 16, {{"A", 32, 1}}, 4)},
        {"huge width", MediaArchive(2, 0x7FFFFFF0, {}, 0)},
        {"data past the end", MediaArchive(1, 8, {{"A", 24, 100}}, 4)},
        {"negative offset", MediaArchive(1, 8, {{"A", -4, 1}}, 4)},
        {"negative size", MediaArchive(1, 8, {{"A", 24, -1}}, 4)},
        {"too short", {1, 0}},
    };
    for (const auto& c : cases) {
        // A new string for each case, so an earlier reason cannot pass for this one.
        std::string error;
        EXPECT_FALSE(ParseArchiveIndex(IndexLayout::Media, c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ArchiveIndex, BuildRefusesNamesThatDoNotFitTheirField) {
    std::string error;
    std::vector<ArchiveInput> inputs{{"sixteen_chars_xx", {}}};
    EXPECT_FALSE(BuildArchive(IndexLayout::Script, 0, inputs, &error));
    // The message has to quote the name, so the input at fault can be found.
    EXPECT_NE(error.find("sixteen_chars_xx"), std::string::npos);
}

TEST(ScriptTransform, NegatesEveryByteAndIsItsOwnInverse) {
    std::vector<std::uint8_t> bytes{0x9A, 0xBB, 0x00};
    TransformScriptBytes(bytes);
    // Negation is modulo 256: 0x100 - 0x9A = 0x66 and 0x100 - 0xBB = 0x45, while 0 stays 0.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x66, 0x45, 0x00}));
    TransformScriptBytes(bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x9A, 0xBB, 0x00}));
}

}  // namespace
}  // namespace varnok
