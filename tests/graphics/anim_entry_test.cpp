/*
 * Checks the binary form of an animation entry: a 24-byte header, five tables with one value per
 * frame, then picture data and the sound track. One test writes the bytes by hand to pin the
 * layout; the others take a source such as ThreeFrames through Encode and read it back, decode its
 * frames, or patch single words. Reading yields offsets and sizes, and the frame and sound
 * functions then need the entry's bytes again along with that result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/ByteWriter.hpp"
#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/JpegEncoder.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = AnimationFrameKind;

// Colours are given in blue, green, red order, the order in which surface rows are read below.
Surface Flat(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    Surface surface(width, height);
    surface.Fill(b, g, r);
    return surface;
}

Bytes Jpeg(const Surface& picture) {
    std::string error;
    Bytes jpeg = EncodeJpegPicture(picture, 95, &error);
    EXPECT_FALSE(jpeg.empty()) << error;
    return jpeg;
}

// A key frame, a partial frame placed up and to the right, a catch-up point
// without a picture, and a short sound track.
AnimationSource ThreeFrames() {
    AnimationSource source;
    source.periodMs = 100;
    source.width = 40;
    source.height = 30;
    source.frames.push_back({Kind::Key, 0, 0, Jpeg(Flat(40, 30, 200, 40, 20))});
    // The y offset is negative, so a round trip fails if offsets are read as unsigned.
    source.frames.push_back({Kind::Partial, 12, -5, Jpeg(Flat(8, 8, 20, 40, 200))});
    source.frames.push_back({Kind::CatchUp, 0, 0, {}});
    // Seven bytes that no test here plays; they serve to check that sound is carried through
    // unchanged.
    source.sound = {'W', 'A', 'D', 'Y', 1, 2, 3};
    return source;
}

// A failed encode is recorded and gives an empty entry, so the calling test goes on and reports
// its own failures too.
Bytes Encode(const AnimationSource& source) {
    std::string error;
    const auto entry = EncodeAnimationEntry(source, &error);
    EXPECT_TRUE(entry) << error;
    return entry.value_or(Bytes{});
}

TEST(AnimationEntry, ReadsTheTablesInTheirOrder) {
    // Two frames written by hand: kinds, x offsets, y offsets, data offsets
    // and data sizes, each table whole before the next.
    ByteWriter writer;
    // Frame count, period, width, height, sound size and sound offset.
    for (std::uint32_t value : {2u, 33u, 400u, 300u, 3u, 55u})
        writer.U32(value);
    // Three tables of 16-bit values, two frames each: the kinds 0 and 1, x as 0 and -2 (0xFFFE), y
    // as 0 and 7.
    for (std::uint16_t value : {0, 1, 0, 0xFFFE, 0, 7})
        writer.U16(value);
    // Offsets count from the start of the entry. The tables take 14 bytes a frame, so data starts
    // at 24 + 28 = 52; frame 0 has 2 bytes there and frame 1 has 1 byte at 54.
    for (std::uint32_t value : {52u, 54u, 2u, 1u})
        writer.U32(value);
    for (std::uint8_t value : {0xFF, 0xD8, 0xFF, 9, 9, 9})
        writer.U8(value);
    const Bytes entry = writer.Data();
    ASSERT_EQ(entry.size(), 58u);
    std::string error;
    const auto animation = ReadAnimationEntry(entry, &error);
    ASSERT_TRUE(animation) << error;
    EXPECT_EQ(animation->periodMs, 33u);
    EXPECT_EQ(animation->width, 400u);
    EXPECT_EQ(animation->height, 300u);
    EXPECT_EQ(animation->frames, (std::vector<AnimationFrame>{{Kind::Key, 0, 0, 52, 2},
                                                              {Kind::Partial, -2, 7, 54, 1}}));
    // The result points into the entry itself, as the address check shows, so the entry must
    // outlive it.
    const auto data = AnimationFrameData(entry, animation->frames[1]);
    EXPECT_EQ(data.data(), entry.data() + 54);
    EXPECT_EQ(data.size(), 1u);
    EXPECT_EQ(AnimationSoundTrack(entry, *animation).size(), 3u);
    EXPECT_EQ(AnimationSoundTrack(entry, *animation).data(), entry.data() + 55);
}

TEST(AnimationEntry, EncodesAndReadsBackFramesAndSound) {
    const AnimationSource source = ThreeFrames();
    const Bytes entry = Encode(source);
    std::string error;
    const auto unpacked = UnpackAnimationEntry(entry, &error);
    ASSERT_TRUE(unpacked) << error;
    EXPECT_EQ(*unpacked, source);
    // Encoding what was read gives the same bytes.
    EXPECT_EQ(Encode(*unpacked), entry);

    const auto animation = ReadAnimationEntry(entry, &error);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->soundSize, 7u);
    EXPECT_EQ(animation->soundOffset, entry.size() - 7);
    // Picture data follows the tables without a gap.
    EXPECT_EQ(animation->frames[0].offset, AnimationTablesSize(3));

    JpegDecoder decoder;
    Surface frame;
    ASSERT_TRUE(DecodeAnimationFrame(entry, *animation, 1, decoder, frame, &error)) << error;
    EXPECT_EQ(frame.Width(), 8);
    EXPECT_EQ(frame.Height(), 8);
    // Byte 2 of a pixel is red, which the partial frame fills with 200. JPEG is lossy, hence the
    // tolerance.
    EXPECT_NEAR(frame.Row(4)[4 * 3 + 2], 200, 6);
    // Going back to frame 0 with the same decoder and surface shows that frames decode in any
    // order and that the surface takes each picture's size.
    ASSERT_TRUE(DecodeAnimationFrame(entry, *animation, 0, decoder, frame, &error)) << error;
    EXPECT_EQ(frame.Width(), 40);
    EXPECT_NEAR(frame.Row(10)[0], 200, 6);
}

TEST(AnimationEntry, AStartHoldingOnlyTheTablesIsEnough) {
    const Bytes entry = Encode(ThreeFrames());
    // Just the header and tables, 24 + 14 * 3 = 66 bytes. The full size is passed separately, so
    // data ranges are checked against the whole entry and not against the part in hand.
    const std::span<const std::uint8_t> start =
        std::span(entry).first(static_cast<std::size_t>(AnimationTablesSize(3)));
    std::string error;
    const auto animation = ReadAnimationEntry(start, entry.size(), &error);
    ASSERT_TRUE(animation) << error;
    EXPECT_EQ(*animation, *ReadAnimationEntry(entry, &error));
    // One byte less cuts into the last table, which must fail even though the full size is right.
    EXPECT_FALSE(ReadAnimationEntry(start.first(start.size() - 1), entry.size(), &error));
}

TEST(AnimationEntry, AnEntryOfNoFramesReadsButHasNoFrameToDecode) {
    AnimationSource empty;
    empty.periodMs = 50;
    const Bytes entry = Encode(empty);
    // Without frames or sound the entry is the bare header.
    EXPECT_EQ(entry.size(), kAnimationHeaderSize);
    std::string error;
    const auto animation = ReadAnimationEntry(entry, &error);
    ASSERT_TRUE(animation) << error;
    EXPECT_TRUE(animation->frames.empty());
    EXPECT_TRUE(AnimationSoundTrack(entry, *animation).empty());
    JpegDecoder decoder;
    Surface target(2, 2);
    EXPECT_FALSE(DecodeAnimationFrame(entry, *animation, 0, decoder, target, &error));
    EXPECT_NE(error.find("no frame 0"), std::string::npos) << error;
}

TEST(AnimationEntry, FramesWithoutUsablePicturesFailAndKeepTheTarget) {
    AnimationSource source = ThreeFrames();
    // Begins like a JPEG and then breaks off. The encoder accepts it, so the fault shows up when
    // the frame is decoded.
    source.frames[0].jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
    const Bytes entry = Encode(source);
    std::string error;
    const auto animation = ReadAnimationEntry(entry, &error);
    ASSERT_TRUE(animation);
    JpegDecoder decoder;
    Surface target(2, 2);
    // Frame 0 has a broken picture, and frame 2 is a catch-up point with none at all.
    for (std::size_t index : {0u, 2u}) {
        SCOPED_TRACE(index);
        error.clear();
        EXPECT_FALSE(DecodeAnimationFrame(entry, *animation, index, decoder, target, &error));
        EXPECT_FALSE(error.empty());
        // The 2 x 2 target keeps its size after a failed decode.
        EXPECT_EQ(target.Width(), 2);
    }
}

TEST(AnimationEntry, RefusesTablesAndRangesOutsideTheEntry) {
    const Bytes good = Encode(ThreeFrames());
    // Overwrites four bytes of a good entry with a little-endian value, leaving the rest valid.
    const auto patched = [&good](std::size_t at, std::uint32_t value) {
        Bytes entry = good;
        for (int i = 0; i < 4; ++i)
            entry[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return entry;
    };
    // The offsets table follows three tables of 2 bytes a frame, at 42; the sizes table follows
    // another 4 bytes a frame, at 54.
    const std::size_t offsets = 24 + 6 * 3, sizes = 24 + 10 * 3;
    struct Case {
        std::string label;
        Bytes entry;
        std::string fragment;
    };
    // A count of 4 moves the later tables, so frame 0's range is read from the wrong bytes. The
    // size 0xFFFFFFF0 added to offset 66 would wrap to 50 in 32 bits and look valid, so the check
    // must not overflow. A sound of 8 bytes is one more than the entry has left.
    const Case cases[] = {
        {"empty", {}, "24-byte"},
        {"a short header", Bytes(good.begin(), good.begin() + 23), "24-byte"},
        {"a frame count past the entry", patched(0, 0xFFFFFFFF), "tables of 4294967295 frames"},
        {"one frame more than the tables", patched(0, 4), "frame 0's data"},
        {"frame data past the end", patched(offsets + 4, good.size()), "frame 1's data"},
        {"a size that wraps", patched(sizes, 0xFFFFFFF0), "frame 0's data"},
        {"a sound past the end", patched(16, 8), "sound track"},
        {"a sound offset past the end", patched(20, 0xFFFFFFFE), "sound track"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(ReadAnimationEntry(c.entry, &error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    // The sound track ends the entry, so every shorter copy is refused.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ReadAnimationEntry(std::span(good).first(size), nullptr)) << size;
    // No sound: its offset is not looked at.
    EXPECT_TRUE(ReadAnimationEntry(patched(16, 0), nullptr));
}

// The result is not simply the period times 1000: 33 gives a thirtieth of a second and 15 a
// fifteenth, both cut to whole microseconds, while 100 stays 100 ms.
TEST(AnimationEntry, HalfSizePeriodIsInMicroseconds) {
    EXPECT_EQ(HalfSizePeriodMicroseconds(33), 33'333u);
    EXPECT_EQ(HalfSizePeriodMicroseconds(15), 66'666u);
    EXPECT_EQ(HalfSizePeriodMicroseconds(100), 100'000u);
}

}  // namespace
}  // namespace varnok
