/*
 * Tests the two WADY decoders, ramp and delta, on objects built byte by byte and compared with
 * samples worked out by hand. The helpers build upwards: AppendLe and Join make raw bytes,
 * RampBlock a channel's block, Object puts a header in front, and Ramp and Delta decode the
 * result. Damaged input is tested by cutting objects short or by headers that claim more than is
 * there. Longer ramp input is checked against the encoder's output and a reference decoder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"
#include "support/ReferenceWadyRamp.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

// Low byte first; size may be at most 4, as a larger one would shift a 32-bit value by its full
// width or more.
void AppendLe(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A ramp block: four bytes the decoder skips, the code count, the initial
// sample and the codes.
Bytes RampBlock(std::int32_t count, std::int16_t initial, const Bytes& codes) {
    Bytes block = {0xEE, 0xEE, 0xEE, 0xEE};
    AppendLe(block, static_cast<std::uint32_t>(count), 4);
    // Going through uint16_t keeps the sample's own 16 bits, so -10 is stored as F6 FF.
    AppendLe(block, static_cast<std::uint16_t>(initial), 2);
    block.insert(block.end(), codes.begin(), codes.end());
    return block;
}

// The header holds the channel count twice. The ramp decoder goes by the one at offset 34 and the
// delta decoder by the one at offset 6, so tests can set them apart.
struct Layout {
    std::uint16_t channelsAt6 = 1;
    std::uint16_t channelsAt34 = 1;
    std::uint8_t scale = 1;
    std::uint32_t frameCount = 0;
};

// A WADY object whose decoded length is `samples` samples.
Bytes Object(std::size_t samples, const Bytes& data, Layout layout = {}) {
    WadyHeader header = MakeWadyHeader(layout.channelsAt34, 22050);
    header.channels = layout.channelsAt6;
    header.deltaScale = layout.scale;
    header.dataLength = static_cast<std::uint32_t>(data.size());
    header.frameCount = layout.frameCount;
    // Stored in bytes, two for each sample.
    header.decodedLength = static_cast<std::uint32_t>(samples * 2);
    const auto head = WriteWadyHeader(header);
    return Join({Bytes(head.begin(), head.end()), data});
}

// Overwrites the field at offset 20 directly, which allows an odd length; Object cannot make one
// because it doubles the sample count.
Bytes WithDecodedLength(Bytes object, std::uint32_t bytes) {
    for (int i = 0; i < 4; ++i)
        object[20 + i] = static_cast<std::uint8_t>(bytes >> (8 * i));
    return object;
}

// One code byte gives one sample, so the frame count is the number of codes divided by the
// channels. channels must not be 0 here; cases that need a zero in the header use Object.
Bytes DeltaObject(const Bytes& codes, std::uint8_t scale, std::uint16_t channels = 1) {
    return Object(codes.size(), codes,
                  {channels, channels, scale, static_cast<std::uint32_t>(codes.size() / channels)});
}

Samples Ramp(const Bytes& object) {
    auto samples = DecodeWadyRamp(object);
    // ASSERT cannot be used in a function that returns a value, so a refused object is reported
    // here and an empty list goes back to the caller's comparison.
    EXPECT_TRUE(samples);
    return samples.value_or(Samples{});
}

Samples Delta(const Bytes& object) {
    auto samples = DecodeWadyDelta(object);
    EXPECT_TRUE(samples);
    return samples.value_or(Samples{});
}

Samples Counting(int first, int step, int count) {
    Samples samples;
    for (int i = 0; i < count; ++i)
        samples.push_back(static_cast<std::int16_t>(first + step * i));
    return samples;
}

TEST(WadyHeader, ReadsEveryFieldAtItsOffset) {
    // Byte 4 is filled with 0x99 to show that it is ignored. The fields are little-endian and the
    // loop predictors signed: 18 FC is 0xFC18, or 64536-65536=-1000.
    const Bytes header = {'W',  'A',  'D',  'Y',  0x99, 0x07, 0x02, 0x00, 0x44, 0xAC, 0x00, 0x00,
                          0x10, 0x27, 0x00, 0x00, 0x88, 0x13, 0x00, 0x00, 0x20, 0x4E, 0x00, 0x00,
                          0x64, 0x00, 0x00, 0x00, 0x18, 0xFC, 0xE8, 0x03, 0x01, 0x00, 0x02, 0x00,
                          0x44, 0xAC, 0x00, 0x00, 0x10, 0xB1, 0x02, 0x00, 0x04, 0x00, 0x10, 0x00};
    const auto read = ReadWadyHeader(header);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->deltaScale, 7);
    EXPECT_EQ(read->channels, 2);
    EXPECT_EQ(read->sampleRate, 44100u);
    EXPECT_EQ(read->dataLength, 10000u);
    EXPECT_EQ(read->frameCount, 5000u);
    EXPECT_EQ(read->decodedLength, 20000u);
    EXPECT_EQ(read->loopStart, 100u);
    EXPECT_EQ(read->loopPredictorLeft, -1000);
    EXPECT_EQ(read->loopPredictorRight, 1000);
    EXPECT_EQ(read->format.formatTag, 1);
    EXPECT_EQ(read->format.channels, 2);
    EXPECT_EQ(read->format.samplesPerSecond, 44100u);
    EXPECT_EQ(read->format.averageBytesPerSecond, 176400u);
    EXPECT_EQ(read->format.blockAlign, 4);
    EXPECT_EQ(read->format.bitsPerSample, 16);

    // Our writer puts them back where they were; byte 4 is not read and is 0.
    Bytes expected = header;
    expected[4] = 0;
    const auto written = WriteWadyHeader(*read);
    EXPECT_EQ(Bytes(written.begin(), written.end()), expected);
    EXPECT_EQ(MakeWadyHeader(2, 44100).format.averageBytesPerSecond, 176400u);

    // 47 bytes, one short of the header, are refused, as is a changed signature below.
    EXPECT_FALSE(ReadWadyHeader(Bytes(header.begin(), header.end() - 1)));
    Bytes other = header;
    other[3] = 'X';
    EXPECT_FALSE(ReadWadyHeader(other));
    EXPECT_FALSE(DecodeWadyRamp(other));
    EXPECT_FALSE(DecodeWadyDelta(other));
}

TEST(WadyHeader, ADecodedLengthBeyondTheLimitIsTakenForDamage) {
    // The header claims just over the limit while no data follows, so the length field alone must
    // cause the refusal.
    const Bytes huge = Object(kMaxWadyDecodedLength / 2 + 1, {});
    EXPECT_FALSE(DecodeWadyRamp(huge));
    EXPECT_FALSE(DecodeWadyDelta(huge));
}

struct DecodeCase {
    const char* label;
    Bytes object;
    Samples samples;
};

TEST(WadyRampDecode, CodesAndTheirEdges) {
    // The reset comes when 300 codes are left. With exactly 300 it falls before the first, so 1000
    // is written but the codes count up from 0: 4, 8 and so on to 1200.
    const Samples reset300 = [] {
        Samples s = {1000};
        auto rest = Counting(4, 4, 300);
        s.insert(s.end(), rest.begin(), rest.end());
        return s;
    }();
    // The bytes 0E 10 make 0x100E: the top twelve bits give the target 0x1000=4096 and bits 1 to 3
    // the length index 7. 256 steps of 16 reach the target, and the samples up to 300 stay 0.
    const Samples ramp256 = [] {
        Samples s = {0};
        auto rest = Counting(16, 16, 256);
        s.insert(s.end(), rest.begin(), rest.end());
        s.resize(300, 0);
        return s;
    }();
    // A set low bit marks a one-byte code. With the top bit set as well, the middle six bits times
    // 1024 are the new value: 0xBF holds 31, giving 31744, and 0xC1 holds 32, which wraps to
    // -32768. Otherwise it is a step, 0x03 adding 4 and 0x43 taking 4 away. A clear low bit starts
    // a two-byte ramp: 02 10 is 0x1002, four samples to 4096, so from 4 each adds 1023. After a
    // ramp the running value is the target itself, so 16+4 gives 20 although the last sample
    // written was 15.
    const DecodeCase cases[] = {
        {"worked example: step code, then a ramp of 4 to 4096",
         Object(6, RampBlock(2, 0, {0x03, 0x02, 0x10})),
         {0, 4, 1027, 2050, 3073, 4096}},
        {"absolute codes", Object(4, RampBlock(3, 5, {0x81, 0xC1, 0xBF})), {5, 0, -32768, 31744}},
        {"step x = 32 adds -0, x = 63 subtracts 8000",
         Object(3, RampBlock(2, 100, {0x41, 0x7F})),
         {100, 100, -7900}},
        {"step codes wrap at 16 bits", Object(2, RampBlock(1, 32000, {0x3F})), {32000, -25536}},
        {"300 codes: the running value is 0 before the first",
         Object(301, RampBlock(300, 1000, Bytes(300, 0x03))), reset300},
        {"299 codes never reset", Object(300, RampBlock(299, 1000, Bytes(299, 0x03))),
         Counting(1000, 4, 300)},
        {"301 codes reset before the second",
         Object(4, RampBlock(301, 1000, Bytes(301, 0x03))),
         {1000, 1004, 4, 8}},
        {"lengths index 7 writes 256 samples, the rest stays silent",
         Object(300, RampBlock(1, 0, {0x0E, 0x10})), ramp256},
        {"single precision: the last sample misses the target",
         Object(6, RampBlock(1, 100, {0x14, 0x00})),
         {100, 83, 66, 49, 32, 15}},
        {"single precision, truncated toward zero",
         Object(7, RampBlock(1, 0, {0x16, 0x00})),
         {0, 2, 5, 8, 10, 13, 16}},
        {"after a ramp the next step starts from the target",
         Object(7, RampBlock(2, 100, {0x14, 0x00, 0x03})),
         {100, 83, 66, 49, 32, 15, 20}},
        {"ramp targets are signed", Object(4, RampBlock(1, 0, {0xF0, 0xFF})), {0, -5, -10, -16}},
        {"a negative count gives the initial sample only",
         Object(3, RampBlock(-1, 77, {0x03, 0x03})),
         {77, 0, 0}},
        {"samples beyond the decoded length are dropped",
         Object(2, RampBlock(3, 7, {0x03, 0x03, 0x03})),
         {7, 11}},
        {"channels from offset 34, not offset 6",
         Object(3, RampBlock(2, 1, {0x03, 0x03}), {.channelsAt6 = 2, .channelsAt34 = 1}),
         {1, 5, 9}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Ramp(c.object), c.samples);
    }
}

TEST(WadyRampDecode, TwoChannelsHaveABlockEachAndAnyCountOtherThanOneIsTwo) {
    const Bytes left = RampBlock(2, 10, {0x03, 0x03});
    const Bytes right = RampBlock(3, -10, {0x43, 0x43, 0x43});
    Bytes data;
    AppendLe(data, static_cast<std::uint32_t>(left.size()), 4);
    // The leading size counts the left block only, and four more bytes stand between it and the
    // right block. The left channel has three samples and the right four, so the last frame is 0
    // and -22.
    data = Join({data, left, {0xAB, 0xCD, 0xEF, 0x01}, right});
    for (std::uint16_t channels : {2, 3, 0}) {
        SCOPED_TRACE(channels);
        EXPECT_EQ(Ramp(Object(8, data, {.channelsAt6 = 1, .channelsAt34 = channels})),
                  (Samples{10, -10, 14, -14, 18, -18, 0, -22}));
    }
}

TEST(WadyRampDecode, DamagedObjectsStopAtTheirEndAndLeaveTheRestSilent) {
    // The claimed size puts the right block far outside the data, while the left one follows the
    // size directly and still decodes to 3 and 7.
    Bytes farRight;
    AppendLe(farRight, 0xFFFFFFF0u, 4);
    farRight = Join({farRight, RampBlock(1, 3, {0x03})});
    // The decoded length alone sets how many samples come back. A two-byte code with its second
    // byte missing writes nothing, and a block header cut at nine of its ten bytes loses even the
    // initial sample.
    const DecodeCase cases[] = {
        {"count beyond the codes", Object(5, RampBlock(100, 1, {0x03, 0x03})), {1, 5, 9, 0, 0}},
        {"cut inside a two-byte code", Object(5, RampBlock(2, 1, {0x03, 0x02})), {1, 5, 0, 0, 0}},
        {"cut inside the block header", Object(3, Bytes{1, 2, 3, 4, 5, 0, 0, 0, 9}), {0, 0, 0}},
        {"no data at all", Object(2, {}), {0, 0}},
        {"two channels without the block size", Object(2, {}, {.channelsAt34 = 2}), {0, 0}},
        {"right block far past the end", Object(4, farRight, {.channelsAt34 = 2}), {3, 0, 7, 0}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Ramp(c.object), c.samples);
    }
}

TEST(WadyRampDecode, EveryTruncationDecodesToAPrefixOfTheWhole) {
    PcmSound sound{2, 11025, {}};
    for (int i = 0; i < 700; ++i) {
        sound.samples.push_back(static_cast<std::int16_t>((i * 37) % 5000 - 2500));
        // The largest value is 699*40=27960, so the cast loses nothing.
        sound.samples.push_back(static_cast<std::int16_t>(i * 40));
    }
    const Bytes object = EncodeWadyRamp(sound)->object;
    const Samples whole = Ramp(object);
    // Starts at the bare header, the shortest object that is accepted; the length it claims keeps
    // each result as long as the whole.
    for (std::size_t size = kWadyHeaderSize; size < object.size(); ++size) {
        const Samples part = Ramp(Bytes(object.begin(), object.begin() + size));
        ASSERT_EQ(part.size(), whole.size());
        // Samples past the cut are 0, so only nonzero ones are held against the whole.
        for (std::size_t i = 0; i < part.size(); ++i)
            if (part[i] != 0) {
                ASSERT_EQ(part[i], whole[i]) << "size " << size << " sample " << i;
            }
    }
}

// Random blocks where runs of one-byte codes meet everything that can end or
// change them: two-byte codes of every length, the reset 300 codes before
// the end, the end of the data and the end of the output, in one channel and
// two; each decodes as the plain one-code-at-a-time reading does.
TEST(WadyRampDecode, DecodesAsThePlainReadingOfEachCodeDoes) {
    std::mt19937 random(7);
    const auto block = [&](std::int32_t count, std::size_t codes) {
        Bytes bytes;
        // This counts bytes, not codes: a byte with its low bit clear takes the next one as its
        // second half, whatever was drawn for it, and the last byte may be left without one.
        for (std::size_t i = 0; i < codes; ++i) {
            const bool twoByte = random() % 12 == 0;
            const auto b = static_cast<std::uint8_t>(random());
            bytes.push_back(twoByte ? static_cast<std::uint8_t>(b & 0xFE) : (b | 1));
        }
        return RampBlock(count, static_cast<std::int16_t>(random()), bytes);
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Runs from -20 to 879, which covers negative counts, counts on both sides of 300 and
        // counts beyond the codes present.
        const auto count = static_cast<std::int32_t>(random() % 900) - 20;
        const std::size_t codes = random() % 1000;
        const std::size_t samples = random() % 2400;
        Bytes object;
        if (round % 2 == 0) {
            object = Object(samples, block(count, codes));
        } else {
            const Bytes left = block(count, codes);
            Bytes data;
            AppendLe(data, static_cast<std::uint32_t>(left.size()), 4);
            // The right block has seven more in its count and half the bytes, so the two channels
            // reset and run out at different places.
            data = Join({data, left, {0, 0, 0, 0}, block(count + 7, codes / 2)});
            object = Object(samples, data, {.channelsAt34 = 2});
        }
        // Cuts off less than a third of the object. The header is not adjusted, so it then claims
        // more data than is left.
        if (round % 5 == 0) object.resize(object.size() - random() % (object.size() / 3));
        EXPECT_EQ(DecodeWadyRamp(object), test::ReferenceDecodeWadyRamp(object));
    }
}

TEST(WadyDeltaDecode, CodesAndTheirEdges) {
    // With the top bit set the code is an absolute value, its low 16 bits after a shift by 9: 0x85
    // is 133*512=68096, less 65536, giving 2560. Other codes are steps times the scale, bit 6
    // making them negative: 0x03 adds 6 and 0x41 takes 2. At scale 200, 0x3F steps by
    // 1000*200=200000, whose low 16 bits are 3392.
    const DecodeCase cases[] = {
        {"worked example",
         DeltaObject({0x85, 0x03, 0x41, 0x80, 0xC0, 0xFF}, 1),
         {2560, 2566, 2564, 0, -32768, -512}},
        {"worked example: scale 3", DeltaObject({0x05}, 3), {30}},
        {"code 64 adds nothing, 65 subtracts 2 x scale",
         DeltaObject({0x83, 0x40, 0x41}, 5),
         {1536, 1536, 1526}},
        {"steps wrap at 16 bits", DeltaObject({0xBF, 0x3F}, 1), {32256, -32280}},
        {"the scaled step is taken in 32 bits and its low 16 bits added",
         DeltaObject({0x3F, 0x3F}, 200),
         {3392, 6784}},
        {"two channels alternate",
         DeltaObject({0x81, 0x82, 0x01, 0x41}, 2, 2),
         {512, 1024, 516, 1020}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Delta(c.object), c.samples);
    }
}

TEST(WadyDeltaDecode, ChannelsComeFromOffset6AndTheFrameCountBoundsTheData) {
    const Bytes codes = {0x81, 0x82, 0x01, 0x41, 0x01};
    // The shortest of three bounds decides how much is decoded: the frame count, the whole frames
    // in the data and the decoded length. Five codes in two channels make two frames, and a
    // decoded length of three bytes has room for one sample.
    const DecodeCase cases[] = {
        {"offset 6 says two, offset 34 one",
         Object(4, codes, {.channelsAt6 = 2, .channelsAt34 = 1, .frameCount = 2}),
         {512, 1024, 514, 1022}},
        {"offset 6 says zero: two channels",
         Object(4, codes, {.channelsAt6 = 0, .channelsAt34 = 1, .frameCount = 2}),
         {512, 1024, 514, 1022}},
        {"frame count short of the data", Object(4, codes, {.frameCount = 2}), {512, 1024, 0, 0}},
        {"frame count beyond the data",
         Object(7, codes, {.frameCount = 1000}),
         {512, 1024, 1026, 1024, 1026, 0, 0}},
        {"half a frame at the end is not decoded",
         Object(6, codes, {.channelsAt6 = 2, .frameCount = 3}),
         {512, 1024, 514, 1022, 0, 0}},
        {"decoded length short of the frames", Object(2, codes, {.frameCount = 5}), {512, 1024}},
        {"an odd decoded length holds whole samples only",
         WithDecodedLength(Object(0, codes, {.frameCount = 5}), 3),
         {512}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Delta(c.object), c.samples);
    }
}

TEST(WadyDeltaDecode, StreamingCarriesThePredictorsAndSilenceStillMovesThem) {
    const Bytes codes = {0x85, 0x90, 0x03, 0x01, 0x41, 0x05, 0xC0, 0x10, 0x07, 0x47};
    const Samples whole = Delta(DeltaObject(codes, 3, 2));

    // In pieces of one, two and three frames; a piece whose second half is
    // missing stops at the whole frame before it.
    DeltaPredictors predictors;
    // Filled with 111, so an entry never written differs from the 0 of a silent piece.
    Samples pieces(codes.size(), 111);
    std::size_t at = 0;
    const bool silentPiece[] = {false, true, false};
    const std::size_t pieceFrames[] = {1, 2, 2};
    for (int piece = 0; piece < 3; ++piece) {
        // Two channels need two code bytes a frame, and each byte gives one sample, so this is
        // also the number of samples expected back.
        const std::size_t bytes = pieceFrames[piece] * 2;
        // Where there is data left, one extra code is offered. This half frame must not be decoded
        // or counted, or the next piece would start with the channels swapped.
        const std::size_t written = DecodeDeltaFrames(
            std::span(codes).subspan(at, std::min(bytes + 1, codes.size() - at)), 2, 3, predictors,
            silentPiece[piece], std::span(pieces).subspan(at, bytes));
        EXPECT_EQ(written, bytes);
        at += written;
    }
    EXPECT_EQ(at, codes.size());
    // Entries 2 to 5 belong to the silent piece. Its codes still move the right predictor from
    // 8192 to 8198 and 8228, and the next piece opens the right channel with a step, which only
    // comes out as in the whole if it starts from 8228.
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(pieces[i], i >= 2 && i < 6 ? 0 : whole[i]) << i;
    EXPECT_EQ(predictors.left, whole[8]);
    EXPECT_EQ(predictors.right, whole[9]);
    EXPECT_EQ(DecodeWadyDelta(DeltaObject(codes, 3, 2), true), Samples(codes.size(), 0));

    // The output bounds the frames too; an odd room holds whole frames only.
    Samples room(3, 111);
    DeltaPredictors fresh{100, -100};
    // Three samples of room hold one frame, so two are written and the 111 stays. Both first codes
    // are absolute and replace the starting predictors 100 and -100, which then stop at that
    // frame's values.
    EXPECT_EQ(DecodeDeltaFrames(codes, 2, 1, fresh, false, room), 2u);
    EXPECT_EQ(room, (Samples{2560, 8192, 111}));
    EXPECT_EQ(fresh.left, 2560);
    EXPECT_EQ(fresh.right, 8192);
}

}  // namespace
}  // namespace varnok
