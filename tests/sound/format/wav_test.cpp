/*
 * Checks the WAV writer and reader against files assembled byte by byte. AppendLe, Chunk, Format
 * and Riff build up a file from the inside out, so a test can state the exact bytes it expects or
 * damage a single part. The written file is compared with such a hand-built one before it is read
 * back, because a round trip alone would miss a mistake that writer and reader share. The other
 * tests cover chunk layouts that must be accepted, and faulty files with the exact reason each
 * must give.
 */
#include "sound/format/Wav.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::literals;

// Taking a string_view keeps embedded zeros when the literal has the sv suffix: the RIFX case
// below is 12 bytes, where a plain C string would end after 5.
Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Writes the low `size` bytes, lowest first, and drops the rest: 8000 is 0x1F40, so four bytes
// come out as 40 1F 00 00.
void AppendLe(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The size field leaves out both the 8-byte chunk header and the pad byte that keeps the next
// chunk on an even offset. A body of 3 bytes is stored with size 3 but takes 12 bytes in the file.
Bytes Chunk(const std::string& id, const Bytes& body, bool pad = true) {
    Bytes chunk(id.begin(), id.end());
    AppendLe(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    if (pad && body.size() % 2) chunk.push_back(0);
    return chunk;
}

// Gives the 16-byte body of a plain PCM format. The byte rate is derived from `align`, but nothing
// checks that the arguments agree, so the refusal cases can pass contradictory ones.
Bytes Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t align,
             std::uint16_t bits) {
    Bytes body;
    AppendLe(body, tag, 2);
    AppendLe(body, channels, 2);
    AppendLe(body, rate, 4);
    AppendLe(body, rate * align, 4);
    AppendLe(body, align, 2);
    AppendLe(body, bits, 2);
    return body;
}

// The outer size counts the WAVE tag and the chunks but not its own 8 bytes: a 24-byte fmt and a
// 16-byte data chunk give 44 in a file of 52.
Bytes Riff(std::initializer_list<Bytes> chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes file = {'R', 'I', 'F', 'F'};
    AppendLe(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

const Bytes kStereoFormat = Format(1, 2, 8000, 4, 16);
// The samples 1, -1, -32768 and 32767, low byte first, so that sign and both ends of the range are
// covered.
const Bytes kTwoFrames = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F};

TEST(Wav, WritesTheCanonicalHeaderAndReadsItBack) {
    const PcmSound stereo{2, 8000, {1, -1, -32768, 32767}};
    const Bytes file = WriteWav(stereo);
    EXPECT_EQ(file, Riff({Chunk("fmt ", kStereoFormat), Chunk("data", kTwoFrames)}));
    std::string error;
    const auto read = ReadWav(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->channels, 2);
    EXPECT_EQ(read->sampleRate, 8000u);
    EXPECT_EQ(read->samples, stereo.samples);
    EXPECT_EQ(read->FrameCount(), 2u);

    const PcmSound mono{1, 44100, {5, 6, 7}};
    const auto again = ReadWav(WriteWav(mono), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->samples, mono.samples);
    EXPECT_EQ(again->channels, 1);
}

TEST(Wav, SkipsOtherChunksAndTakesExtensiblePcm) {
    // The extensible tag only says that the real format follows in a GUID. With the 2 + 2 + 4
    // bytes of extension fields and the 16 of the GUID, the body grows from 16 to 40 bytes.
    Bytes extensible = Format(0xFFFE, 2, 8000, 4, 16);
    AppendLe(extensible, 22, 2);  // extension size
    AppendLe(extensible, 16, 2);  // valid bits
    AppendLe(extensible, 3, 4);   // speaker mask
    const Bytes pcmGuid = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                           0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    extensible.insert(extensible.end(), pcmGuid.begin(), pcmGuid.end());
    // The LIST body has an odd length, so a reader that ignored the pad byte would look for fmt
    // one byte early. The second file has data ahead of fmt, so the samples can't be interpreted
    // until the whole file has been scanned.
    const Bytes files[] = {
        Riff({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", kStereoFormat), Chunk("data", kTwoFrames)}),
        Riff({Chunk("data", kTwoFrames), Chunk("fmt ", kStereoFormat)}),
        Riff({Chunk("fmt ", extensible), Chunk("data", kTwoFrames)}),
        // Junk cut short after both chunks is ignored, as players do.
        Riff({Chunk("fmt ", kStereoFormat), Chunk("data", kTwoFrames), {'j', 'u', 'n', 'k', 99}}),
    };
    for (const Bytes& file : files) {
        std::string error;
        const auto read = ReadWav(file, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->samples, (std::vector<std::int16_t>{1, -1, -32768, 32767}));
    }
}

TEST(Wav, RefusesDamagedAndUnsupportedFiles) {
    Bytes cutData = Riff({Chunk("fmt ", kStereoFormat), Chunk("data", kTwoFrames)});
    // The data chunk still claims 8 bytes while 7 are left.
    cutData.pop_back();
    Bytes cutFormat = Riff({Chunk("fmt ", kStereoFormat)});
    // Here fmt claims 16 bytes and 14 are left, which is reported with a different reason than a
    // cut data chunk.
    cutFormat.resize(cutFormat.size() - 2);
    Bytes floatExtensible = Format(0xFFFE, 1, 8000, 2, 16);
    floatExtensible.resize(40, 0);
    // Byte 24 is the start of the GUID, after 16 bytes of format and 8 of extension fields, and 3
    // marks float samples there. The expected message still names the outer tag, 0xFFFE or 65534.
    floatExtensible[24] = 3;
    // The format cases use an empty data chunk, so that the fmt fields decide the result. In the
    // block alignment case 2 channels of 2 bytes would need 4, not 2; in the last case 6 bytes
    // make one and a half frames of 4.
    const struct {
        const char* label;
        Bytes file;
        std::string reason;
    } cases[] = {
        {"empty", {}, "not a RIFF WAVE file"},
        {"not RIFF", BytesOf("RIFX\x04\0\0\0WAVE"sv), "not a RIFF WAVE file"},
        {"not WAVE", BytesOf("RIFF\x04\0\0\0AVI "sv), "not a RIFF WAVE file"},
        {"no fmt", Riff({Chunk("data", kTwoFrames)}), "there is no fmt chunk"},
        {"no data", Riff({Chunk("fmt ", kStereoFormat)}), "there is no data chunk"},
        {"data cut short", cutData, "the data chunk is cut short"},
        {"fmt cut short", cutFormat, "the file ends inside a chunk"},
        {"fmt too small",
         Riff({Chunk("fmt ", Bytes(kStereoFormat.begin(), kStereoFormat.begin() + 12)),
               Chunk("data", kTwoFrames)}),
         "the fmt chunk is too short"},
        {"float samples", Riff({Chunk("fmt ", Format(3, 1, 8000, 4, 32)), Chunk("data", {})}),
         "the samples are not PCM (format tag 3)"},
        {"extensible float", Riff({Chunk("fmt ", floatExtensible), Chunk("data", {})}),
         "the samples are not PCM (format tag 65534)"},
        {"8 bits", Riff({Chunk("fmt ", Format(1, 1, 8000, 1, 8)), Chunk("data", {})}),
         "the samples have 8 bits; only 16 are supported"},
        {"3 channels", Riff({Chunk("fmt ", Format(1, 3, 8000, 6, 16)), Chunk("data", {})}),
         "the sound has 3 channels; only 1 and 2 are supported"},
        {"block alignment", Riff({Chunk("fmt ", Format(1, 2, 8000, 2, 16)), Chunk("data", {})}),
         "the block alignment 2 does not fit 2 channels of 16 bits"},
        {"rate 0", Riff({Chunk("fmt ", Format(1, 1, 0, 2, 16)), Chunk("data", {})}),
         "the sample rate is 0"},
        {"half a frame",
         Riff({Chunk("fmt ", kStereoFormat), Chunk("data", {1, 2, 3, 4, 5, 6}, false)}),
         "the data chunk does not hold a whole number of frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(ReadWav(c.file, &error));
        // The text is compared in full, so rewording a message in the reader means changing it
        // here too.
        EXPECT_EQ(error, c.reason);
    }

    // Cut anywhere, a file either reads or is refused with a reason.
    const Bytes whole = WriteWav(PcmSound{2, 8000, std::vector<std::int16_t>(64, 3)});
    // Tries every proper prefix, from 0 to 171 bytes of a 172-byte file: 44 bytes of headers and
    // 128 of samples.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::string error;
        if (!ReadWav(std::span(whole).first(size), &error)) {
            EXPECT_FALSE(error.empty()) << size;
        }
    }
}

}  // namespace
}  // namespace varnok
