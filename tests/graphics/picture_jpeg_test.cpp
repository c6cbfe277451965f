/*
 * Compresses generated pictures with TurboJPEG and checks that DecodeJpegPicture gives them back
 * as BGR surfaces. Since JPEG loses detail, ExpectClose and the other value checks allow a small
 * difference. The failure test edits the compressed bytes by hand, through SetFrameSize or
 * directly, and expects a refusal with a reason and an unchanged target. A stream that merely ends
 * early is the exception: it still counts as decoded.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/format/JpegPicture.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Four flat quadrants: blue, green, red and grey, in BGR order.
Surface Quadrants(int width, int height) {
    Surface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The lower half adds 2 and the right half 1: in a 32 x 16 picture, x 20 and y 10 give
            // quadrant 3, the grey one.
            const int quadrant = (y >= height / 2) * 2 + (x >= width / 2);
            static constexpr std::uint8_t kColours[4][3] = {
                {220, 30, 30}, {30, 220, 30}, {30, 30, 220}, {128, 128, 128}};
            std::uint8_t* p = surface.Row(y) + x * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = kColours[quadrant][c];
        }
    return surface;
}

// Gives the JPEG bytes at quality 95, or none when the library fails. `pixels` replaces the
// surface's own data for formats that are not three bytes per pixel; the size still comes from
// `picture`.
Bytes Compress(const Surface& picture, int pixelFormat, int subsampling,
               const std::uint8_t* pixels = nullptr) {
    tjhandle handle = tjInitCompress();
    // A null buffer of size 0 makes tjCompress2 allocate one itself, which tjFree has to release
    // after the copy.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int pitch = picture.Width() * tjPixelSize[pixelFormat];
    const int result =
        tjCompress2(handle, pixels ? pixels : picture.Bytes().data(), picture.Width(), pitch,
                    picture.Height(), pixelFormat, &jpeg, &size, subsampling, 95, 0);
    Bytes bytes;
    if (result == 0) bytes.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

// Every pixel within `tolerance` of the picture it came from.
void ExpectClose(const Surface& decoded, const Surface& original, int tolerance) {
    // The sizes come first, as the loop below indexes both surfaces by the original's length. A
    // failed ASSERT leaves this helper only, not the test that called it.
    ASSERT_EQ(decoded.Width(), original.Width());
    ASSERT_EQ(decoded.Height(), original.Height());
    int worst = 0;
    for (std::size_t i = 0; i < original.ByteSize(); ++i)
        worst = std::max(worst, std::abs(decoded.Bytes()[i] - original.Bytes()[i]));
    EXPECT_LE(worst, tolerance);
}

TEST(JpegPictureDecode, DecodesColourAndGreyIntoBgr) {
    const Surface original = Quadrants(32, 16);
    // Starts at an unrelated size, so the decoder has to resize it.
    Surface decoded(3, 3);
    std::string error;
    // 4:4:4 keeps colour at full resolution, so the quadrants' edges do not bleed into each other.
    const Bytes colour = Compress(original, TJPF_BGR, TJSAMP_444);
    ASSERT_TRUE(LooksLikeJpeg(colour));
    ASSERT_TRUE(DecodeJpegPicture(colour, decoded, &error)) << error;
    ExpectClose(decoded, original, 8);

    const Bytes grey = Compress(original, TJPF_BGR, TJSAMP_GRAY);
    ASSERT_TRUE(DecodeJpegPicture(grey, decoded, &error)) << error;
    ASSERT_EQ(decoded.Width(), 32);
    for (int x : {0, 31}) {
        // A grey JPEG stores brightness alone, so the three channels must come out equal, at the
        // left edge and at the right.
        const std::uint8_t* p = decoded.Row(0) + x * 3;
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
    }
}

TEST(JpegPictureDecode, AStreamThatEndsEarlyKeepsWhatTheLibraryRecovered) {
    // Noise, so that most of the stream is picture data rather than tables.
    Surface original = Quadrants(64, 64);
    // The XOR changes the low five bits only, by 0 to 30: byte 1 is changed by 7919 % 31 = 14.
    for (std::size_t i = 0; i < original.ByteSize(); ++i)
        original.Bytes()[i] = static_cast<std::uint8_t>(original.Bytes()[i] ^ (i * 7919 % 31));
    Bytes jpeg = Compress(original, TJPF_BGR, TJSAMP_444);
    jpeg.resize(jpeg.size() * 3 / 4);
    Surface decoded;
    std::string error;
    ASSERT_TRUE(DecodeJpegPicture(jpeg, decoded, &error)) << error;
    EXPECT_EQ(decoded.Width(), 64);
    EXPECT_EQ(decoded.Height(), 64);
    // JPEG data runs from the top down, so the first pixel lies in the three quarters that were
    // kept.
    EXPECT_NEAR(decoded.Row(0)[0], original.Row(0)[0], 8);
}

// The frame header's height and width fields, after the marker FF C0.
void SetFrameSize(Bytes& jpeg, int width, int height) {
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Two length bytes and one precision byte follow the marker, so height starts at
            // offset 5 and width at 7, high byte first. 16385 is written as 0x40, 0x01.
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return;
        }
    FAIL() << "no frame header";
}

TEST(JpegPictureDecode, WhatTheLibraryRejectsFailsAndLeavesTheTargetAlone) {
    const Surface original = Quadrants(16, 16);
    const Bytes good = Compress(original, TJPF_BGR, TJSAMP_420);
    Bytes tooWide = good;
    // One more than the limit, with the other side left valid, so the width alone must cause the
    // refusal.
    SetFrameSize(tooWide, 16385, 16);
    Bytes tooTall = good;
    SetFrameSize(tooTall, 16, 20000);
    Bytes noTables = good;
    // Starts behind the two bytes of the start marker.
    for (std::size_t i = 2; i + 1 < noTables.size(); ++i)
        if (noTables[i] == 0xFF && (noTables[i + 1] == 0xC4 || noTables[i + 1] == 0xDB))
            noTables[i + 1] = 0xEE;  // Huffman and quantisation tables become comments
    std::vector<std::uint8_t> cmykPixels(16 * 16 * 4, 100);
    struct Case {
        const char* label;
        Bytes jpeg;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a JPEG", {0x89, 'P', 'N', 'G', 1, 2, 3, 4}},
        {"only the start marker", {0xFF, 0xD8, 0xFF}},
        {"cut inside the headers", Bytes(good.begin(), good.begin() + 40)},
        {"without its tables", noTables},
        {"wider than 16384", tooWide},
        {"taller than 16384", tooTall},
        {"CMYK", Compress(original, TJPF_CMYK, TJSAMP_444, cmykPixels.data())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Surface target(2, 1);
        // A recognisable fill: if a failed decode touched the target, its size or the 3 checked
        // below would change.
        target.Fill(1, 2, 3);
        std::string error;
        EXPECT_FALSE(DecodeJpegPicture(c.jpeg, target, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target.Width(), 2);
        EXPECT_EQ(target.Row(0)[2], 3);
    }
}

}  // namespace
}  // namespace varnok
