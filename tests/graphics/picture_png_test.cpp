/*
 * Builds small PNGs in memory with libpng and checks DecodePng and EncodePng against known pixels.
 * WritePng does not use the encoder under test, so the decoder is checked on its own before the
 * round trip relies on it. A failed decode must return false, give a message and keep the caller's
 * surface; a refused encode must return no bytes and give a message. Surfaces hold blue, green,
 * red, while PNG rows hold red first.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/format/Png.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The test tables fill this by position, so the order of the fields matters and a new one belongs
// at the end with a default.
struct PngImage {
    int colourType;
    int bitDepth;
    int width;
    int height;
    Bytes rows;  // packed as the colour type and depth say, rows one after another
    std::vector<png_color> palette = {};
    Bytes paletteAlpha = {};
    bool interlaced = false;
};

// A PNG as libpng writes it from raw rows.
Bytes WritePng(const PngImage& image) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands its output over in pieces, so the callback appends. It takes a plain function
    // pointer, so the lambda captures nothing and finds the vector through the io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* target = static_cast<Bytes*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty())
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    if (!image.paletteAlpha.empty())
        png_set_tRNS(png, info, image.paletteAlpha.data(),
                     static_cast<int>(image.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // Rows carry no padding, so the stride follows from the size: 12 bytes in one 16-bit RGB row
    // give 12. The height must not be 0.
    const std::size_t stride = image.rows.size() / image.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y)
        rows.push_back(const_cast<png_bytep>(image.rows.data() + y * stride));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngDecode, EveryColourTypeBecomesBgr) {
    struct Case {
        const char* label;
        PngImage image;
        Bytes bgr;  // two pixels
    };
    // 16-bit samples come out as their high byte, 0x1234 as 0x12. The 2-bit grey byte starts with
    // 11 and 01, which widen to 3 * 85 = 255 and 1 * 85 = 85. The palette byte 0x10 names entry 1,
    // then entry 0, so the second colour comes first; alpha 0 and 128 leave the colours as they
    // are.
    const Case cases[] = {
        {"RGB", {PNG_COLOR_TYPE_RGB, 8, 2, 1, {10, 20, 30, 40, 50, 60}}, {30, 20, 10, 60, 50, 40}},
        {"RGBA, alpha dropped",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8, 2, 1, {10, 20, 30, 0, 40, 50, 60, 255}},
         {30, 20, 10, 60, 50, 40}},
        {"16-bit RGB reduced",
         {PNG_COLOR_TYPE_RGB,
          16,
          2,
          1,
          {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00}},
         {0x9A, 0x56, 0x12, 0x80, 0x00, 0xFF}},
        {"grey", {PNG_COLOR_TYPE_GRAY, 8, 2, 1, {7, 200}}, {7, 7, 7, 200, 200, 200}},
        {"grey with alpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, 1, {7, 0, 200, 9}},
         {7, 7, 7, 200, 200, 200}},
        {"2-bit grey", {PNG_COLOR_TYPE_GRAY, 2, 2, 1, {0b11010000}}, {255, 255, 255, 85, 85, 85}},
        {"palette with transparency",
         {PNG_COLOR_TYPE_PALETTE, 4, 2, 1, {0x10}, {{1, 2, 3}, {4, 5, 6}}, {0, 128}},
         {6, 5, 4, 3, 2, 1}},
        {"interlaced",
         {PNG_COLOR_TYPE_RGB, 8, 2, 1, {10, 20, 30, 40, 50, 60}, {}, {}, true},
         {30, 20, 10, 60, 50, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Surface surface;
        std::string error;
        ASSERT_TRUE(DecodePng(WritePng(c.image), surface, &error)) << error;
        EXPECT_EQ(surface.Width(), 2);
        EXPECT_EQ(surface.Height(), 1);
        EXPECT_EQ(Bytes(surface.Bytes().begin(), surface.Bytes().end()), c.bgr);
    }
}

TEST(PngDecode, RoundTripsThroughTheEncoder) {
    Surface picture(5, 3);
    // The bytes run 0, 37, 74 and wrap at the eighth (259 becomes 3), so neighbours differ and
    // swapped channels show.
    for (std::size_t i = 0; i < picture.ByteSize(); ++i)
        picture.Bytes()[i] = static_cast<std::uint8_t>(i * 37);
    Surface decoded;
    std::string error;
    ASSERT_TRUE(DecodePng(EncodePng(picture), decoded, &error)) << error;
    EXPECT_EQ(Bytes(decoded.Bytes().begin(), decoded.Bytes().end()),
              Bytes(picture.Bytes().begin(), picture.Bytes().end()));
}

TEST(PngDecode, DamagedOrHugePngsFailAndLeaveTheTargetAlone) {
    const Bytes good = WritePng({PNG_COLOR_TYPE_RGB, 8, 2, 1, {10, 20, 30, 40, 50, 60}});
    Bytes badCrc = good;
    // Byte 20 is the top byte of the height, after signature (8), length (4), type (4) and width
    // (4). The stored checksum no longer matches.
    badCrc[20] ^= 0xFF;  // inside the header chunk
    // The header chunk's width, then its checksum made right again, so that
    // only the size is wrong.
    Bytes huge = good;
    huge[16] = 0x00;
    huge[17] = 0x00;
    huge[18] = 0x40;
    huge[19] = 0x01;  // 16385
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It is stored behind them at 29, high byte first.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    struct Case {
        const char* label;
        Bytes png;
    };
    // Cutting 20 bytes removes the 12-byte end chunk and the last 8 bytes of the image data chunk.
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", {0xFF, 0xD8, 0xFF, 0xE0}},
        {"cut short", Bytes(good.begin(), good.end() - 20)},
        {"a damaged header chunk", badCrc},
        {"wider than 16384", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The marked 1 x 1 surface shows whether a failing decode resized or overwrote its target.
        Surface target(1, 1);
        target.Fill(9, 9, 9);
        std::string error;
        EXPECT_FALSE(DecodePng(c.png, target, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target.Width(), 1);
        EXPECT_EQ(target.Row(0)[0], 9);
    }
}

TEST(PngEncode, SurfacesAPngCannotHoldAreRefusedQuietly) {
    struct Case {
        int width, height;
        const char* fragment;
    };
    const Case cases[] = {
        {0, 0, "a 0 x 0 picture has no pixels"},
        {0, 5, "a 0 x 5 picture has no pixels"},
        {5, 0, "a 5 x 0 picture has no pixels"},
        {kMaxPngSide + 1, 1, "larger than the 1000000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Surface surface(c.width, c.height);
        std::string error;
        // libpng's own handler would print its message before failing.
        ::testing::internal::CaptureStderr();
        const Bytes png = EncodePng(surface, &error);
        // Fetched in the same pass, since GoogleTest allows one stderr capture at a time.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(png.empty());
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    // The largest side still encodes.
    std::string error;
    EXPECT_FALSE(EncodePng(Surface(kMaxPngSide, 1), &error).empty()) << error;
}

}  // namespace
}  // namespace varnok
