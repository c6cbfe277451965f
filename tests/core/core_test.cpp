#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/ByteReader.hpp"
#include "core/Decimal.hpp"
#include "core/FixedText.hpp"
#include "core/Random.hpp"
#include "core/Sha256.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {
namespace {

TEST(ByteReader, ReadsLittleEndianAndLatchesFailurePastTheEnd) {
    const std::array<std::uint8_t, 6> bytes{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.U32(), 0x12345678u);
    EXPECT_EQ(reader.I32(), 0);  // only two bytes left
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.U8(), 0);  // stays failed
}

TEST(ByteReader, FixedTextStopsAtNulOrFillsTheField) {
    const std::array<std::uint8_t, 8> bytes{'a', 'b', 0, 'x', 'c', 'd', 'e', 'f'};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.FixedText(4), "ab");
    EXPECT_EQ(reader.FixedText(4), "cdef");
    EXPECT_FALSE(reader.Failed());
}

TEST(ShiftJis, UpperCaseKeepsTwoByteCharactersWhole) {
    // "ア" is 0x83 0x41; its trail byte must not be taken for "A"/"a"; and
    // 0x83 0x61 ("ヂ"... not a letter pair) must not become 0x83 0x41.
    const std::string text = "main\x83\x61x";
    EXPECT_EQ(sjis::UpperCase(text), "MAIN\x83\x61X");
    EXPECT_TRUE(sjis::EqualsIgnoreCase("Main", "MAIN"));
    EXPECT_FALSE(sjis::EqualsIgnoreCase("\x83\x61", "\x83\x41"));
}

TEST(ShiftJis, CutToFitNeverSplitsACharacter) {
    const std::string text = "ab\x82\xA0\x82\xA2";  // "abあい"
    EXPECT_EQ(sjis::CutToFit(text, 3), "ab");
    EXPECT_EQ(sjis::CutToFit(text, 4), "ab\x82\xA0");
    EXPECT_EQ(sjis::CutToFit(text, 10), text);
}

TEST(ShiftJis, ConvertsBothWaysAndReportsWhereAConversionFails) {
    EXPECT_EQ(sjis::ToUtf8("\x82\xA0\x5C"), "あ\\");  // CP932 keeps 0x5C a backslash
    EXPECT_EQ(*sjis::FromUtf8("ＭＳ ゴシック"),
              "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
    sjis::EncodeError error;
    EXPECT_FALSE(sjis::FromUtf8("ok\nab한", &error));
    EXPECT_EQ(error.line, 2u);
    EXPECT_EQ(error.column, 3u);
    EXPECT_EQ(sjis::ToUtf8("a\x82"), "a\xEF\xBF\xBD");  // a lone lead byte

    // Plain ASCII is taken as it is; beside a Japanese character it goes
    // through the converter, which must read it the same.
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    EXPECT_EQ(sjis::ToUtf8(ascii), ascii);
    EXPECT_EQ(sjis::ToUtf8(ascii + "\x82\xA0"), ascii + "あ");
    EXPECT_EQ(*sjis::FromUtf8(ascii), ascii);
    EXPECT_EQ(*sjis::FromUtf8(ascii + "あ"), ascii + "\x82\xA0");
}

TEST(FixedText, CutsAtACharacterBoundary) {
    FixedText<4> text("a\x82\xA0\x82\xA2");
    EXPECT_EQ(text.View(), "a\x82\xA0");
}

TEST(Decimal, ReadsHandWrittenIntegers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"42", 42},         {" -7", -7},           {"+3 ", 3},
                 {"", std::nullopt}, {"12a", std::nullopt}, {"99999999999", std::nullopt},
                 {"-", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(RandomGenerator, FollowsTheLinearCongruentialStep) {
    RandomGenerator random;
    random.Seed(1);
    // seed = 1 * 22695477 + 1 = 22695478 = 0x015A4E36 -> bits 16..30 = 0x015A
    EXPECT_EQ(random.Next(), 0x015A);
    EXPECT_EQ(random.SeedValue(), 22695478u);
}

TEST(Sha256, MatchesKnownDigests) {
    EXPECT_EQ(Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string abc = "abc";
    EXPECT_EQ(Sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size())),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding needs a second block.
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(Sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(two.data()), two.size())),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace varnok
