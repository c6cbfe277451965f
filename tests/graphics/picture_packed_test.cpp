/*
 * Checks the packed picture format in both directions. The decoding tests write entries byte by
 * byte with Entry and its helpers, so they pin down the format without relying on the encoder. An
 * entry is a header and LZ tokens; flag 0x40 adds a run-length stage and 0x80 a delta stage,
 * undone in that order after the LZ stage. Damaged entries must fail with a reason and leave the
 * target alone. The encoding tests then rely on the decoder for round trips, and check that extra
 * stages are used where they make the entry smaller.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/format/PackedPicture.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `size` bytes of `value`, lowest first.
void AppendLe(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A packed picture entry around `tokens`; the packed size is theirs unless given.
Bytes Entry(std::uint8_t flags, int width, int height, const Bytes& tokens,
            std::uint32_t intermediateSize = 0, std::uint8_t bytesPerPixel = 3,
            std::int64_t packedSize = -1) {
    // The header is 16 bytes: two leading bytes, flags, bytes per pixel, packed size, intermediate
    // size, width and height. The decoder does not insist on the leading pair, since the encoder
    // writes zeros there and both kinds decode.
    Bytes entry = {0xAA, 0x55, flags, bytesPerPixel};
    // A negative `packedSize` means the true token count. A damage case passes 4 with three tokens
    // bytes present to make the header claim too much.
    AppendLe(entry,
             packedSize < 0 ? static_cast<std::uint32_t>(tokens.size())
                            : static_cast<std::uint32_t>(packedSize),
             4);
    // The size of the data between the LZ and run-length stages; it stays 0 in entries without
    // flag 0x40.
    AppendLe(entry, intermediateSize, 4);
    AppendLe(entry, static_cast<std::uint32_t>(width), 2);
    AppendLe(entry, static_cast<std::uint32_t>(height), 2);
    entry.insert(entry.end(), tokens.begin(), tokens.end());
    return entry;
}

Bytes Repeat(std::uint8_t value, std::size_t count) {
    // Parentheses matter: braces would make a vector of the two elements `count` and `value`.
    return Bytes(count, value);
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Counting(std::size_t count, std::uint8_t first = 0) {
    Bytes bytes(count);
    // Wraps after 255, which the 280-byte case relies on.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

Bytes PixelsOf(const Surface& surface) {
    return Bytes(surface.Bytes().begin(), surface.Bytes().end());
}

struct DecodeCase {
    const char* label;
    Bytes entry;
    int width;
    int height;
    Bytes pixels;
};

void ExpectDecodes(const DecodeCase& c) {
    SCOPED_TRACE(c.label);
    // No case expects 7 x 7, so a decoder that failed to resize the surface would be noticed.
    Surface surface(7, 7);
    std::string error;
    ASSERT_TRUE(DecodePackedPicture(c.entry, surface, &error)) << error;
    EXPECT_EQ(surface.Width(), c.width);
    EXPECT_EQ(surface.Height(), c.height);
    EXPECT_EQ(PixelsOf(surface), c.pixels);
}

// A flag byte serves eight tokens, highest bit first: 0 is a plain literal, 1 a token byte. Below
// 0x80, the low two bits of a token byte choose its kind: 3 is a literal run of (byte >> 2) + 9,
// so 0x7F gives 31 + 9 = 40; otherwise it is a short copy of length (byte & 3) + 2 at distance
// (byte >> 2) + 1, so 0x09 copies 3 bytes from 3 back.
TEST(PackedPictureDecode, EveryTokenForm) {
    // From 0x80 a second byte follows: its low nibble plus 3 is the length, and its high nibble
    // extends the distance, so 0x81 0x37 copies 10 from 20 back. From 0xC0 the distance is six
    // bits and a byte, plus 1, and a third byte gives the length: 0xC1 0x02 0x02 copies 5 from 256
    // + 2 + 1 = 259 back, which is position 280 - 259 = 21. Length bytes up to 0xFD mean the value
    // plus 3; 0xFE and 0xFF are the two large steps. A distance shorter than the length repeats
    // bytes just written.
    const DecodeCase cases[] = {
        {"single literals", Entry(0, 2, 1, {0x00, 1, 2, 3, 4, 5, 6}), 2, 1, Counting(6, 1)},
        {"literal run of 9", Entry(0, 3, 1, Join({{0x80, 0x03}, Counting(9, 10)})), 3, 1,
         Counting(9, 10)},
        {"literal run of 40 then two literals",
         Entry(0, 14, 1, Join({{0x80, 0x7F}, Counting(40, 1), {41, 42}})), 14, 1, Counting(42, 1)},
        {"short copy, distance 3 length 3",
         Entry(0, 2, 1, {0x10, 7, 8, 9, 0x09}),
         2,
         1,
         {7, 8, 9, 7, 8, 9}},
        {"short copy, distance 32 length 4",
         Entry(0, 15, 1, Join({{0xC0, 0x7F}, Counting(40, 1), {0x7E, 99}})), 15, 1,
         Join({Counting(40, 1), Counting(4, 9), {99}})},
        {"medium copy, distance 1 length 18 repeats the last byte",
         Entry(0, 7, 1, {0x40, 5, 0x80, 0x0F, 6, 7}), 7, 1, Join({Repeat(5, 19), {6, 7}})},
        {"medium copy, distance 20 length 10",
         Entry(0, 10, 1, Join({{0xC0, 0x2F}, Counting(20, 1), {0x81, 0x37}})), 10, 1,
         Join({Counting(20, 1), Counting(10, 1)})},
        {"long copy, length byte 0 is 3",
         Entry(0, 2, 1, {0x40, 4, 0xC0, 0x00, 0x00, 9, 9}),
         2,
         1,
         {4, 4, 4, 4, 9, 9}},
        {"long copy, length byte 0xFC is 255", Entry(0, 86, 1, {0x40, 4, 0xC0, 0x00, 0xFC, 9, 9}),
         86, 1, Join({Repeat(4, 256), {9, 9}})},
        {"long copy, length byte 0xFD is 256", Entry(0, 86, 1, {0x40, 4, 0xC0, 0x00, 0xFD, 9}), 86,
         1, Join({Repeat(4, 257), {9}})},
        {"long copy, length byte 0xFE is 1024", Entry(0, 342, 1, {0x40, 4, 0xC0, 0x00, 0xFE, 9}),
         342, 1, Join({Repeat(4, 1025), {9}})},
        {"long copy, length byte 0xFF is 4096", Entry(0, 1366, 1, {0x40, 4, 0xC0, 0x00, 0xFF, 9}),
         1366, 1, Join({Repeat(4, 4097), {9}})},
        {"long copy, distance 259 uses the flag byte's six bits",
         Entry(0, 96, 1,
               Join({{0xFF, 0x7F},
                     Counting(40, 0),
                     {0x7F},
                     Counting(40, 40),
                     {0x7F},
                     Counting(40, 80),
                     {0x7F},
                     Counting(40, 120),
                     {0x7F},
                     Counting(40, 160),
                     {0x7F},
                     Counting(40, 200),
                     {0x7F},
                     Counting(40, 240),
                     {0xC1, 0x02, 0x02},
                     {0x00},
                     Counting(3, 50)})),
         96, 1, Join({Counting(280, 0), Counting(5, 21), Counting(3, 50)})},
        {"a second flag byte after eight tokens",
         Entry(0, 4, 1, Join({{0x00}, Counting(8, 1), {0x80, 0x02}})), 4, 1,
         Join({Counting(8, 1), Repeat(8, 4)})},
        {"token data past the picture's end is not read",
         Entry(0, 1, 1, {0x00, 1, 2, 3, 0xFF, 0xFF}),
         1,
         1,
         {1, 2, 3}},
        {"the last copy may run into the spare bytes",
         Entry(0, 1, 1, {0x40, 1, 0xC0, 0x00, 0xFD}),
         1,
         1,
         {1, 1, 1}},
    };
    for (const DecodeCase& c : cases)
        ExpectDecodes(c);
}

TEST(PackedPictureDecode, RunLengthStage) {
    // The run-length data, sent through the LZ stage as one literal run.
    auto runLength = [](int width, const Bytes& intermediate, std::uint8_t flags = 0x40) {
        // One literal run holds 9 to 40 bytes, so the intermediate data must have that length;
        // that is why some cases end in zeros. Ten bytes give ((10 - 9) << 2) | 3 = 7.
        Bytes tokens = {0x80, static_cast<std::uint8_t>(((intermediate.size() - 9) << 2) | 3)};
        tokens.insert(tokens.end(), intermediate.begin(), intermediate.end());
        return Entry(flags, width, 1, tokens, static_cast<std::uint32_t>(intermediate.size()));
    };
    // A first byte below 0x80 copies that many bytes plus one. From 0x80 it is a run: 0x80, 0xA0,
    // 0xC0 and 0xE0 repeat units of 1, 2, 3 and 4 bytes, and the low bits and the next byte hold
    // the count less one, so 0x81 0x2B means 256 + 43 + 1 = 300. In the overshooting case 8 units
    // of 3 are asked for with 11 bytes left: 3 whole units fit, and the last 2 bytes come from the
    // following copy.
    const DecodeCase cases[] = {
        {"a 3-byte value four times, then a copied pixel",
         runLength(5, {0xC0, 0x03, 10, 11, 12, 0x02, 1, 2, 3}),
         5,
         1,
         {10, 11, 12, 10, 11, 12, 10, 11, 12, 10, 11, 12, 1, 2, 3}},
        {"an overshooting run is shortened to whole units",
         runLength(4, {0x00, 9, 0xC0, 0x07, 1, 2, 3, 0x01, 7, 8}),
         4,
         1,
         {9, 1, 2, 3, 1, 2, 3, 1, 2, 3, 7, 8}},
        {"a count with high bits, 300 single bytes",
         runLength(100, {0x81, 0x2B, 6, 0, 0, 0, 0, 0, 0}), 100, 1, Repeat(6, 300)},
        {"units of two and four",
         runLength(4, {0xA0, 0x01, 1, 2, 0xE0, 0x01, 3, 4, 5, 6}),
         4,
         1,
         {1, 2, 1, 2, 3, 4, 5, 6, 3, 4, 5, 6}},
        {"run-length before delta: decoded in that order",
         runLength(4, {0xC0, 0x03, 1, 2, 3, 0, 0, 0, 0}, 0xC0),
         4,
         1,
         {1, 2, 3, 2, 4, 6, 3, 6, 9, 4, 8, 12}},
    };
    for (const DecodeCase& c : cases)
        ExpectDecodes(c);
}

// Each byte is added to the same channel of the pixel before it, and the first pixel of a row
// continues from the last of the row above: in the 2 x 2 case row 1 starts at 3, not at 1.
TEST(PackedPictureDecode, DeltaStageSumsEachChannelAcrossRows) {
    // Twelve stored bytes, all 1: a literal and a copy of 11 at distance 1.
    ExpectDecodes({"all ones",
                   Entry(0x80, 2, 2, {0x40, 0x01, 0x80, 0x08}),
                   2,
                   2,
                   {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}});
    // Sums keep their low eight bits: 0x80 + 0x80 gives 0, and 0xFF + 0xFF gives 0xFE.
    ExpectDecodes({"channels apart, wrapping at 256",
                   Entry(0x80, 3, 1, {0x00, 1, 0x80, 0xFF, 1, 0x80, 0xFF, 1, 0x80, 0x00, 0xFF}),
                   3,
                   1,
                   {1, 0x80, 0xFF, 2, 0, 0xFE, 3, 0x80, 0xFD}});
}

TEST(PackedPictureDecode, BytesPerPixelOnlySizesTheBuffer) {
    // One byte per pixel: two stored bytes, the rest of the pixels black.
    ExpectDecodes({"1", Entry(0, 2, 1, {0x00, 7, 8}, 0, 1), 2, 1, {7, 8, 0, 0, 0, 0}});
    // The missing bytes stay black under delta too; summing them as zeros would give 7, 8, 0 again
    // for the second pixel.
    ExpectDecodes(
        {"1 with delta", Entry(0x80, 2, 1, {0x00, 7, 8}, 0, 1), 2, 1, {7, 8, 0, 0, 0, 0}});
    // Four per pixel: pixels are still read three bytes at a time.
    ExpectDecodes(
        {"4", Entry(0, 1, 2, {0x00, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 4), 1, 2, Counting(6, 1)});
}

TEST(PackedPictureDecode, EmptyPictureGivesAnEmptySurface) {
    Surface surface(5, 5);
    std::string error;
    // Both extra stages are requested, with no token bytes at all. That is valid only because
    // nothing has to be produced; a 1 x 1 picture without tokens is refused.
    ASSERT_TRUE(DecodePackedPicture(Entry(0xC0, 0, 0, {}), surface, &error)) << error;
    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 0);
    EXPECT_EQ(surface.ByteSize(), 0u);
}

TEST(PackedPictureDecode, DamagedEntriesFailAndLeaveTheTargetAlone) {
    struct Case {
        const char* label;
        Bytes entry;
    };
    // Several cases sit right beside a valid one. Length byte 0xFE asks for 1024 bytes and runs
    // past the spare room that 0xFD, 256 bytes, may still use; 0xC0 0x01 reaches 2 back when one
    // byte exists. The largest sizes must be refused by arithmetic: 16384 x 16384 at 255 bytes per
    // pixel is about 68 thousand million bytes, more than 32 bits can count, and at three bytes it
    // is still about 805 million, which four token bytes cannot make.
    const Case cases[] = {
        {"header cut short", Bytes(15, 0)},
        {"token data shorter than the header says", Entry(0, 1, 1, {0x00, 1, 2}, 0, 3, 4)},
        {"no token data at all", Entry(0, 1, 1, {})},
        {"flag bits run out", Entry(0, 3, 1, Join({{0x00}, Counting(8, 1)}))},
        {"a literal missing", Entry(0, 1, 1, {0x00, 1, 2})},
        {"a token byte missing", Entry(0, 1, 1, {0x20, 1, 2})},
        {"a literal run cut short", Entry(0, 3, 1, {0x80, 0x03, 1, 2, 3})},
        {"a medium copy cut short", Entry(0, 2, 1, {0x40, 1, 0x80})},
        {"a long copy cut short", Entry(0, 2, 1, {0x40, 1, 0xC0, 0x00})},
        {"a back copy before the start", Entry(0, 1, 1, {0x80, 0x00})},
        {"a far back copy before the start", Entry(0, 2, 1, {0x40, 1, 0xC0, 0x01, 0x00})},
        {"a copy past the spare bytes", Entry(0, 1, 1, {0x40, 1, 0xC0, 0x00, 0xFE})},
        {"width above 16384", Entry(0, 16385, 1, {0x00, 1, 2, 3})},
        {"height above 16384", Entry(0, 1, 65535, {0x00, 1, 2, 3})},
        {"more pixels than the token data can make", Entry(0, 16384, 16384, {0x80, 0xC0, 0, 0xFF})},
        {"an unpacked size beyond any picture", Entry(0, 16384, 16384, {}, 0, 255)},
        {"run-length data ends early",
         Entry(0x40, 2, 1, {0x80, 0x03, 0x00, 1, 0x00, 2, 0x00, 3, 0x00, 4, 0x00}, 9)},
        {"a run without its value", Entry(0x40, 2, 1, {0x00, 0x00, 1, 0xC0}, 3)},
        {"run-length output the intermediate size cannot make",
         Entry(0x40, 16384, 16384, {0x00, 0xE0, 0xFF, 1, 2, 3, 4}, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Surface target(3, 2);
        target.Fill(10, 20, 30);
        // A full copy, so that a partial write would show up as well as a resize.
        const Bytes before = PixelsOf(target);
        std::string error;
        EXPECT_FALSE(DecodePackedPicture(c.entry, target, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target.Width(), 3);
        EXPECT_EQ(target.Height(), 2);
        EXPECT_EQ(PixelsOf(target), before);
    }
}

// `pixel` is called row by row from the left and gives blue, green, red. Values are cut to a byte,
// so a gradient may run past 255 and wrap.
Surface MakePicture(int width, int height, auto pixel) {
    Surface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [b, g, r] = pixel(x, y);
            std::uint8_t* p = surface.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(b);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(r);
        }
    return surface;
}

TEST(PackedPictureEncode, RoundTripsByteForByte) {
    // A fixed seed, so the noise is the same on each run and a failure can be repeated. The braces
    // around the tuple's values fix the order of the three calls.
    std::mt19937 random(7);
    auto noise = [&](int, int) {
        return std::tuple{random() & 0xFF, random() & 0xFF, random() & 0xFF};
    };
    auto flat = [](int, int) { return std::tuple{12, 200, 7}; };
    auto gradient = [](int x, int y) { return std::tuple{x, y * 4, x + y}; };
    auto shapes = [&](int x, int y) {
        const bool inBox = x > 10 && x < 40 && y > 5 && y < 30;
        // Drawn inside the box as well, so the number sequence does not depend on the shape.
        const int wobble = static_cast<int>(random() % 3);
        return inBox ? std::tuple{200, 30, 30} : std::tuple{x + wobble, 100, y + wobble};
    };
    struct Case {
        const char* label;
        Surface picture;
    };
    // From incompressible noise to a single colour, with odd widths, a width beyond 255 that needs
    // both size bytes, and an empty picture.
    const Case cases[] = {
        {"1 x 1", MakePicture(1, 1, noise)},
        {"3 x 5 noise", MakePicture(3, 5, noise)},
        {"801 x 2 gradient", MakePicture(801, 2, gradient)},
        {"64 x 48 noise", MakePicture(64, 48, noise)},
        {"200 x 150 flat", MakePicture(200, 150, flat)},
        {"256 x 64 gradient", MakePicture(256, 64, gradient)},
        {"97 x 61 shapes and noise", MakePicture(97, 61, shapes)},
        {"0 x 0", Surface()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes entry = EncodePackedPicture(c.picture);
        ASSERT_GE(entry.size(), kPackedHeaderSize);
        // The encoder leaves the leading pair at zero, unlike the entries built by hand above.
        EXPECT_EQ(entry[0], 0);
        EXPECT_EQ(entry[1], 0);
        EXPECT_EQ(entry[3], 3);
        Surface decoded;
        std::string error;
        ASSERT_TRUE(DecodePackedPicture(entry, decoded, &error)) << error;
        EXPECT_EQ(decoded.Width(), c.picture.Width());
        EXPECT_EQ(decoded.Height(), c.picture.Height());
        EXPECT_EQ(PixelsOf(decoded), PixelsOf(c.picture));
    }
}

TEST(PackedPictureEncode, ChoosesTheStagesThatPay) {
    // A flat picture is all repeats, whichever stages code them.
    const Surface flat = MakePicture(200, 150, [](int, int) { return std::tuple{12, 200, 7}; });
    // LZ alone cannot get this low: its longest copy makes 4096 bytes from three, so 90000 bytes
    // need 22 copies, 66 bytes before the header. The limit therefore holds only if the run-length
    // stage takes part.
    EXPECT_LT(EncodePackedPicture(flat).size(), 64u);

    // Rows of a gradient differ from each other, but not their deltas. Ties go
    // to fewer stages, so the delta flag means it beat plain LZ.
    const Surface gradient = MakePicture(256, 64, [](int x, int y) {
        // Deltas within a row are 1, 0, 1. At a row's start blue falls from 255 to 0, again 1
        // modulo 256, green rises by 4 and red by 2, so from the second row on the delta rows are
        // identical and long copies can cover them.
        return std::tuple{x, y * 4, x + y};
    });
    const Bytes gradientEntry = EncodePackedPicture(gradient);
    // Byte 2 of the header holds the flags.
    EXPECT_TRUE(gradientEntry[2] & kPackedDeltaStage);
    // The raw picture has 256 * 64 * 3 = 49152 bytes, so the entry must stay below 2457.
    EXPECT_LT(gradientEntry.size(), gradient.ByteSize() / 20);
}

}  // namespace
}  // namespace varnok
