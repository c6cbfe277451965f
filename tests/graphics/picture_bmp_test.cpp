/*
 * Builds small bitmap files in memory and checks what DecodeBmp makes of them. Bitmap lays out the
 * headers, an optional palette and the pixel bytes; the damage test starts from one good file of
 * that kind and spoils a single field or cuts the end off. The last test covers ScaledTo, which
 * works on a decoded surface and needs no file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/format/BmpPicture.hpp"

namespace varnok {
namespace {

// Overwrites four bytes in little-endian order; `out` must already reach to at + 4.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A bitmap file of `width` x `height` at `bits` bits per pixel whose pixel
// bytes are `pixels` (rows padded by the caller), with `paletteCount` grey
// palette entries for 8 bits.
std::vector<std::uint8_t> Bitmap(int width, int height, int bits,
                                 const std::vector<std::uint8_t>& pixels, int paletteCount = 0) {
    const std::size_t paletteBytes = static_cast<std::size_t>(paletteCount) * 4;
    // A file header of 14 bytes and an information header of 40. Fields not set below stay 0,
    // among them the file size at offset 2, which the decoder accepts.
    std::vector<std::uint8_t> file(54 + paletteBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    // Where the pixels start: 54 without a palette, 66 with three entries of four bytes.
    PutU32(file, 10, static_cast<std::uint32_t>(54 + paletteBytes));
    PutU32(file, 14, 40);
    PutU32(file, 18, static_cast<std::uint32_t>(width));
    // A positive height means that the bottom row is stored first.
    PutU32(file, 22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    PutU32(file, 46, static_cast<std::uint32_t>(paletteCount));
    for (int i = 0; i < paletteCount; ++i)
        for (int c = 0; c < 3; ++c)
            file[54 + i * 4 + c] = static_cast<std::uint8_t>(i * 10);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

TEST(BmpPicture, ReadsBottomUpRowsOfEachDepth) {
    struct Case {
        int bits;
        std::vector<std::uint8_t> pixels;  // bottom row first
        int palette;
    };
    // Rows are padded to four bytes: a 24-bit pixel takes one byte of padding, an 8-bit index
    // three, a 32-bit pixel none. The 9 is that pixel's fourth byte.
    const std::vector<Case> cases = {
        {24, {1, 2, 3, 0, 4, 5, 6, 0}, 0},
        {32, {1, 2, 3, 9, 4, 5, 6, 9}, 0},
        {8, {1, 0, 0, 0, 2, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const auto picture = DecodeBmp(Bitmap(1, 2, c.bits, c.pixels, c.palette));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->Width(), 1);
        ASSERT_EQ(picture->Height(), 2);
        const std::uint8_t* top = picture->Row(0);
        const std::uint8_t* bottom = picture->Row(1);
        if (c.bits == 8) {
            // Index 1 stands in the first stored row, so palette grey 10 belongs at the bottom.
            EXPECT_EQ(bottom[0], 10);
            EXPECT_EQ(top[0], 20);
        } else {
            EXPECT_EQ(bottom[0], 1);
            EXPECT_EQ(bottom[2], 3);
            EXPECT_EQ(top[0], 4);
        }
    }
}

TEST(BmpPicture, DamagedFilesAreRefusedWithAReason) {
    // Two 24-bit pixels take 6 bytes, padded to 8, so two rows need 16 and the file has 70.
    const auto good = Bitmap(2, 2, 24, std::vector<std::uint8_t>(16, 7));
    ASSERT_TRUE(DecodeBmp(good));
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    for (const Case c :
         {Case{"signature", 0, 0x4d58}, Case{"header size", 14, 12}, Case{"width", 18, 0},
          Case{"huge height", 22, 100000}, Case{"depth", 28, 16}, Case{"compression", 30, 1},
          Case{"pixel offset", 10, 1000}}) {
        SCOPED_TRACE(c.name);
        auto bad = good;
        if (c.at == 0) {
            bad[0] = 'X';
        } else if (c.at == 28) {
            // One byte only: a 32-bit write at 28 would also change the compression field at 30.
            bad[28] = static_cast<std::uint8_t>(c.value);
        } else {
            PutU32(bad, c.at, c.value);
        }
        std::string error;
        EXPECT_FALSE(DecodeBmp(bad, &error));
        EXPECT_FALSE(error.empty());
    }
    // Lengths 0, 7 and so on up to 63, which cut both the headers and the pixel data.
    for (std::size_t size = 0; size < good.size(); size += 7) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        EXPECT_FALSE(DecodeBmp(cut)) << size;
    }
}

TEST(BmpPicture, ScalingFillsTheWholeTarget) {
    Surface picture(2, 1);
    picture.Row(0)[0] = 100;
    picture.Row(0)[3] = 200;
    const Surface scaled = ScaledTo(picture, 4, 3);
    EXPECT_EQ(scaled.Row(2)[0], 100);
    // Byte 9 is the last of four columns, and row 2 can only come from stretching the single
    // source row.
    EXPECT_EQ(scaled.Row(2)[9], 200);
}

}  // namespace
}  // namespace varnok
