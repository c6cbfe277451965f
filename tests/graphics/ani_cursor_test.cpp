/*
 * Builds cursor, icon and RIFF files byte by byte, so that the expected result never depends on
 * the reader being tested, and checks what ReadCursorImage and ReadAniCursor make of them.
 * Pictures start as RGBA or as rows of indices, become bitmaps or PNGs, and are wrapped by
 * IconFile in a directory. For animations, TwoFrames fills an AniParts with encoded icons, a test
 * changes its fields, and File() turns the result into bytes. The encoders are covered by a round
 * trip and by input they must refuse. No state is shared between tests.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "core/ByteWriter.hpp"
#include "graphics/format/AniCursor.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Tag(ByteWriter& writer, std::string_view id) {
    for (char c : id)
        writer.U8(static_cast<std::uint8_t>(c));
}

// Makes a repeatable picture whose bytes follow from the seed and the pixel number, wrapping at
// 256. Every third pixel has alpha 0 but still carries colour bytes, so comparing pictures also
// notices a codec that drops the colour of transparent pixels. Alpha for pixels 0 to 5 is 0, 60,
// 120, 0, 240, 44.
CursorImage Picture(int width, int height, int hotspotX, int hotspotY, std::uint8_t seed) {
    CursorImage image{width, height, hotspotX, hotspotY, {}};
    for (int i = 0; i < width * height; ++i)
        for (std::uint8_t c : {std::uint8_t(seed + i), std::uint8_t(seed * 3 + i),
                               std::uint8_t(200 - i), std::uint8_t(i % 3 == 0 ? 0 : 60 * i)})
            image.rgba.push_back(c);
    return image;
}

// A device-independent bitmap: header, palette (BGRx), colour rows and mask
// rows, given top-down here and stored bottom-up with four-byte padding.
// `pixels` holds per pixel either a palette index or B, G, R(, A) bytes.
Bytes Bitmap(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
             const std::vector<std::vector<std::uint8_t>>& rows,
             const std::vector<std::string>& mask) {
    ByteWriter writer;
    writer.U32(40);
    writer.I32(width);
    // Bitmaps inside icons count the colour rows and the mask rows together, so a picture 2 high
    // is stored as 4.
    writer.I32(height * 2);
    writer.U16(1);
    writer.U16(static_cast<std::uint16_t>(bits));
    // These six words complete the 40-byte header. The fifth is the number of palette entries,
    // which tells a reader where the colour rows begin.
    for (std::uint32_t value : {0u, 0u, 0u, 0u, std::uint32_t(palette.size()), 0u})
        writer.U32(value);
    for (std::uint32_t colour : palette)
        writer.U32(colour);
    // Takes the number of bytes a row has used and adds zeros up to the next multiple of four. A
    // 24-bit row of 3 pixels uses 9 bytes and gets 3 more.
    const auto pad = [&writer](std::size_t bytes) {
        for (; bytes % 4; ++bytes)
            writer.U8(0);
    };
    for (int y = height - 1; y >= 0; --y) {
        // At 24 and 32 bits the rows already hold the bytes as stored, so they need padding but no
        // packing.
        if (bits >= 24) {
            writer.Bytes(rows[y]);
            pad(rows[y].size());
            continue;
        }
        // Rounds up to whole bytes: 3 pixels of 4 bits are 12 bits, hence 2 bytes.
        std::vector<std::uint8_t> packed((width * bits + 7) / 8, 0);
        // The leftmost pixel takes the highest bits of a byte. The 4-bit row {2, 1, 0} uses shifts
        // 4, 0 and 4 and becomes 0x21, 0x00. Indices must fit in `bits`, or they would spill into
        // the neighbouring pixel.
        for (int x = 0; x < width; ++x)
            packed[x * bits / 8] |=
                static_cast<std::uint8_t>(rows[y][x] << (8 - bits - x * bits % 8));
        writer.Bytes(packed);
        pad(packed.size());
    }
    for (int y = height - 1; y >= 0; --y) {
        // One byte holds a whole mask row, so pictures may be at most 8 pixels wide here. The row
        // "001" becomes 0x20, and three zeros follow it.
        std::uint8_t byte = 0;
        for (int x = 0; x < width; ++x)
            if (mask[y][x] == '1') byte |= static_cast<std::uint8_t>(0x80 >> x);
        writer.U8(byte);
        pad(1);
    }
    return writer.Data();
}

// An icon (type 1) or cursor (type 2) file of the pictures given, each with
// its directory size and hotspot.
struct DirectoryPicture {
    int width, height, hotspotX, hotspotY;
    Bytes data;
};
Bytes IconFile(std::uint16_t type, const std::vector<DirectoryPicture>& pictures) {
    ByteWriter writer;
    writer.U16(0);
    writer.U16(type);
    writer.U16(static_cast<std::uint16_t>(pictures.size()));
    // Picture data starts behind the 6-byte header and one 16-byte entry per picture: at 22 for
    // one picture, at 38 for two.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (const DirectoryPicture& picture : pictures) {
        writer.U8(static_cast<std::uint8_t>(picture.width));
        writer.U8(static_cast<std::uint8_t>(picture.height));
        writer.U16(0);
        // In a cursor these two words are the hotspot. In an icon the same place holds planes and
        // bit depth, which the icons built here leave at 0.
        writer.U16(static_cast<std::uint16_t>(picture.hotspotX));
        writer.U16(static_cast<std::uint16_t>(picture.hotspotY));
        writer.U32(static_cast<std::uint32_t>(picture.data.size()));
        writer.U32(offset);
        offset += static_cast<std::uint32_t>(picture.data.size());
    }
    // The data must follow in directory order, because the offsets above were summed in that
    // order.
    for (const DirectoryPicture& picture : pictures)
        writer.Bytes(picture.data);
    return writer.Data();
}

Bytes Rgba(std::initializer_list<std::uint8_t> bytes) {
    return Bytes(bytes);
}

TEST(AniCursor, WritesAndReadsBackFramesAndTheSequence) {
    AniCursor cursor;
    // The second hotspot, (31, 0), lies in the last column of a picture 32 wide, the highest x
    // that is still inside.
    cursor.frames = {Picture(5, 3, 1, 2, 10), Picture(32, 32, 31, 0, 90)};
    // A step is a frame, its jiffies and the same time in milliseconds. Frames repeat, and the
    // last step has no duration, so neither may be normalised away on the round trip.
    cursor.sequence = {{0, 6, 100}, {1, 12, 200}, {0, 1, 17}, {1, 0, 0}};
    std::string error;
    const auto file = EncodeAniCursor(cursor, &error);
    ASSERT_TRUE(file) << error;
    const auto back = ReadAniCursor(*file, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, cursor);
}

TEST(AniCursor, ReadsEveryBitmapDepthWithItsMask) {
    // Written little-endian, these values come out as blue, green, red and a zero: red is stored
    // as 00 00 FF 00.
    const std::uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, teal = 0x008080;
    struct Case {
        std::string label;
        Bytes bitmap;
        Bytes rgba;  // 3 x 2, top row first
    };
    // Masks the top right and the bottom left pixel, so a reader that forgets to flip the rows
    // gives a different result.
    const std::vector<std::string> mask = {"001", "100"};
    // A masked pixel that is not black is expected as opaque black. The bottom left pixel at 24
    // bits is stored as 7, 8, 9 and must read as 0, 0, 0, 255, while the black one at the top
    // right becomes 0, 0, 0, 0. At 32 bits without alpha the masked pixels keep their colour and
    // just get alpha 0.
    const Case cases[] = {
        {"32-bit with alpha ignores the mask",
         Bitmap(3, 2, 32, {},
                {{1, 2, 3, 255, 4, 5, 6, 128, 7, 8, 9, 0}, {10, 11, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
                mask),
         Rgba({3, 2, 1, 255, 6, 5, 4, 128, 9, 8, 7, 0, 12, 11, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"32-bit without alpha takes the mask",
         Bitmap(3, 2, 32, {},
                {{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}, {10, 11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                mask),
         Rgba({3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 0, 12, 11, 10, 0, 0, 0, 0, 255, 0, 0, 0, 255})},
        // Through the mask, black shows the screen and a colour inverts it.
        {"24-bit",
         Bitmap(3, 2, 24, {}, {{1, 2, 3, 4, 5, 6, 0, 0, 0}, {7, 8, 9, 0, 0, 0, 0, 0, 0}}, mask),
         Rgba({3, 2, 1, 255, 6, 5, 4, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255})},
        {"8-bit", Bitmap(3, 2, 8, {black, red, teal}, {{1, 2, 0}, {2, 1, 1}}, mask),
         Rgba({255, 0, 0, 255, 0,   128, 128, 255, 0,   0, 0, 0,
               0,   0, 0, 255, 255, 0,   0,   255, 255, 0, 0, 255})},
        {"4-bit", Bitmap(3, 2, 4, {black, white, red}, {{2, 1, 0}, {0, 2, 1}}, mask),
         Rgba({255, 0, 0, 255, 255, 255, 255, 255, 0,   0,   0,   0,
               0,   0, 0, 0,   255, 0,   0,   255, 255, 255, 255, 255})},
        {"1-bit", Bitmap(3, 2, 1, {black, white}, {{1, 0, 1}, {1, 1, 0}}, mask),
         Rgba({255, 255, 255, 255, 0,   0,   0,   255, 0, 0, 0, 255,
               0,   0,   0,   255, 255, 255, 255, 255, 0, 0, 0, 255})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        // The hotspot (2, 1) differs from the centre of a 3 x 2 picture, (1, 1), so it must have
        // come from the directory.
        const auto image = ReadCursorImage(IconFile(2, {{3, 2, 2, 1, c.bitmap}}), &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->hotspotX, 2);
        EXPECT_EQ(image->hotspotY, 1);
        EXPECT_EQ(image->rgba, c.rgba);
    }
}

Bytes PngOf(const CursorImage& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call then writes the
    // file. A row stride of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr);
    Bytes png(size);
    EXPECT_TRUE(
        png_image_write_to_memory(&image, png.data(), &size, 0, picture.rgba.data(), 0, nullptr));
    // The second call stores the number of bytes written in `size`, and the vector must end there
    // because its length goes into the icon directory.
    png.resize(size);
    return png;
}

TEST(AniCursor, ReadsPngPicturesAndTakesTheLargestOfAnIcon) {
    const CursorImage small = Picture(4, 4, 0, 0, 1);
    const CursorImage large = Picture(6, 5, 0, 0, 2);
    // The larger picture comes second, so taking the first one would fail the test.
    const Bytes icon = IconFile(1, {{4, 4, 0, 0, PngOf(small)}, {6, 5, 0, 0, PngOf(large)}});
    std::string error;
    const auto image = ReadCursorImage(icon, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->rgba, large.rgba);
    // An icon's hotspot is its centre.
    EXPECT_EQ(image->hotspotX, 3);
    EXPECT_EQ(image->hotspotY, 2);

    // A plain cursor file reads as a still cursor.
    const auto still = ReadAniCursor(icon, &error);
    ASSERT_TRUE(still) << error;
    EXPECT_EQ(still->frames.size(), 1u);
    // A still picture becomes a single step showing frame 0 with no duration.
    EXPECT_EQ(still->sequence, (std::vector<AniCursor::Step>{{0, 0, 0}}));
}

// An animated cursor put together from its chunks, so that each can be
// damaged on its own.
struct AniParts {
    // The header's counts are kept apart from the vectors below, so a test can make them disagree.
    // In `flags`, bit 0 says the frames are icons and bit 1 that a sequence chunk is present.
    std::uint32_t frames = 2, steps = 3, rate = 10, flags = 3;
    std::vector<std::uint32_t> rates = {6, 12, 60};
    std::vector<std::uint32_t> order = {1, 0, 1};
    std::vector<Bytes> icons;
    bool header = true, withRates = true, withOrder = true;

    Bytes File() const {
        ByteWriter body;
        // The size field counts the data without the padding byte that keeps the next chunk on an
        // even offset.
        const auto chunk = [&body](std::string_view id, const Bytes& data) {
            Tag(body, id);
            body.U32(static_cast<std::uint32_t>(data.size()));
            body.Bytes(data);
            if (data.size() % 2) body.U8(0);
        };
        const auto numbers = [](const std::vector<std::uint32_t>& values) {
            ByteWriter writer;
            for (std::uint32_t value : values)
                writer.U32(value);
            return writer.Data();
        };
        if (header) chunk("anih", numbers({36, frames, steps, 0, 0, 0, 0, rate, flags}));
        // A list of another kind stands before the frames, with an odd-sized text inside, so the
        // reader has to tell lists apart by their type and step over this one correctly.
        chunk("LIST", [] {
            ByteWriter info;
            Tag(info, "INFOINAM");
            info.U32(3);
            Tag(info, "ab");
            info.U8(0);
            info.U8(0);
            return info.Data();
        }());
        if (withRates) chunk("rate", numbers(rates));
        if (withOrder) chunk("seq ", numbers(order));
        ByteWriter list;
        Tag(list, "fram");
        // The icon chunks belong inside the list, while `chunk` writes straight to the body, so
        // they are assembled here by the same padding rule.
        for (const Bytes& icon : icons) {
            Tag(list, "icon");
            list.U32(static_cast<std::uint32_t>(icon.size()));
            list.Bytes(icon);
            if (icon.size() % 2) list.U8(0);
        }
        chunk("LIST", list.Data());
        ByteWriter file;
        Tag(file, "RIFF");
        // The RIFF size also covers the four letters of the form name that follow it.
        file.U32(static_cast<std::uint32_t>(body.Size() + 4));
        Tag(file, "ACON");
        file.Bytes(body.Data());
        return file.Data();
    }
};

AniParts TwoFrames() {
    AniParts parts;
    for (std::uint8_t seed : {5, 50}) {
        std::string error;
        parts.icons.push_back(*EncodeCursorImage(Picture(3, 3, 1, 1, seed), &error));
    }
    return parts;
}

TEST(AniCursor, ReadsRatesAndSequenceOrTheirDefaults) {
    std::string error;
    const auto cursor = ReadAniCursor(TwoFrames().File(), &error);
    ASSERT_TRUE(cursor) << error;
    // Step i joins order[i] with rates[i]: order 1, 0, 1 and rates 6, 12, 60 give 100, 200 and
    // 1000 ms.
    EXPECT_EQ(cursor->sequence,
              (std::vector<AniCursor::Step>{{1, 6, 100}, {0, 12, 200}, {1, 60, 1000}}));
    EXPECT_EQ(cursor->frames[1], Picture(3, 3, 1, 1, 50));

    // Without "seq " and "rate": every frame once, at the header's rate.
    AniParts plain = TwoFrames();
    plain.withRates = plain.withOrder = false;
    // Clears the sequence bit, since a set bit without the chunk is an error. The header still
    // says 3 steps, yet two are expected, one per frame; 10 jiffies are 166.7 ms, rounded to 167.
    plain.flags = 1;
    const auto inOrder = ReadAniCursor(plain.File(), &error);
    ASSERT_TRUE(inOrder) << error;
    EXPECT_EQ(inOrder->sequence, (std::vector<AniCursor::Step>{{0, 10, 167}, {1, 10, 167}}));
}

TEST(AniCursor, RefusesDamagedFilesWithAReason) {
    const auto with = [](auto change) {
        AniParts parts = TwoFrames();
        change(parts);
        return parts.File();
    };
    Bytes wrongForm = TwoFrames().File();
    // Byte 8 is the first letter of the form name, after "RIFF" and the size.
    wrongForm[8] = 'X';
    Bytes longer = TwoFrames().File();
    // Raises the low byte of the RIFF size, so the file claims two bytes more than it has.
    longer[4] += 2;
    std::string error;
    // x = 3 is one past the last column of a picture 3 wide. This is a plain cursor file, so the
    // still-cursor path must check hotspots too.
    Bytes outsideHotspot = IconFile(
        2, {{3, 2, 3, 0,
             Bitmap(3, 2, 24, {}, {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                    {"000", "000"})}});
    struct Case {
        std::string label;
        Bytes file;
        std::string fragment;
    };
    // File() recomputes the sizes after each change, so the damage stays in one place: an icon cut
    // to 30 bytes still sits in a consistent chunk. Byte 22 + 14 of an icon is the bit depth, 14
    // bytes into the bitmap header behind a one-picture directory. Steps and frames in the
    // messages count from 0.
    const Case cases[] = {
        {"empty", {}, "not an animated cursor"},
        {"another RIFF form", wrongForm, "not an animated cursor"},
        {"cut short", longer, "cut short"},
        {"no header", with([](AniParts& p) { p.header = false; }), "\"anih\""},
        {"raw bitmap frames", with([](AniParts& p) { p.flags = 2; }), "raw bitmaps"},
        {"no frames", with([](AniParts& p) { p.frames = 0; }), "no frames"},
        {"fewer icons than frames", with([](AniParts& p) { p.frames = 3; }), "holds 2"},
        {"a step past the frames", with([](AniParts& p) { p.order[2] = 2; }),
         "step 2 shows frame 2"},
        {"a short sequence", with([](AniParts& p) { p.steps = 4; }), "\"seq \" chunk holds 3"},
        {"a short rate chunk", with([](AniParts& p) { p.rates.pop_back(); }),
         "\"rate\" chunk holds 2"},
        {"a sequence flag without the chunk", with([](AniParts& p) { p.withOrder = false; }),
         "\"seq \" chunk is missing"},
        {"a damaged icon", with([](AniParts& p) { p.icons[1].resize(30); }), "frame 1: "},
        {"an icon of 16 bits", with([](AniParts& p) { p.icons[0][22 + 14] = 16; }), "16 bits"},
        {"a hotspot outside", outsideHotspot, "hotspot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Otherwise text left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(ReadAniCursor(c.file, &error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    const Bytes good = TwoFrames().File();
    // Each shorter copy must fail, down to the empty one, and a null error pointer must be
    // accepted.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ReadAniCursor(std::span(good).first(size), nullptr)) << size;
}

TEST(AniCursor, TheWriterRefusesWhatNoCursorCanHold) {
    std::string error;
    AniCursor cursor;
    EXPECT_FALSE(EncodeAniCursor(cursor, &error));
    cursor.frames = {Picture(2, 2, 0, 0, 1)};
    // Frame 1 does not exist in a cursor of one frame; the highest valid index is 0.
    cursor.sequence = {{1, 5, 83}};
    EXPECT_FALSE(EncodeAniCursor(cursor, &error));
    EXPECT_NE(error.find("frame 1"), std::string::npos) << error;
    // 257 is one more than the 256 pixels a directory entry can express. The next line puts the
    // hotspot one column outside.
    EXPECT_FALSE(EncodeCursorImage(Picture(257, 1, 0, 0, 1), &error));
    EXPECT_FALSE(EncodeCursorImage(Picture(2, 2, 2, 0, 1), &error));
    CursorImage wrongSize = Picture(2, 2, 0, 0, 1);
    wrongSize.rgba.pop_back();
    EXPECT_FALSE(EncodeCursorImage(wrongSize, &error));
    // A jiffy is a sixtieth of a second: 16.67 ms rounds up to 17, and three are exactly 50.
    EXPECT_EQ(JiffiesToMilliseconds(1), 17u);
    EXPECT_EQ(JiffiesToMilliseconds(3), 50u);
}

}  // namespace
}  // namespace varnok
