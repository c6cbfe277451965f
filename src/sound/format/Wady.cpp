#include "sound/format/Wady.hpp"

#include <algorithm>
#include <cstring>

#include "core/ByteReader.hpp"
#include "sound/format/WadyRampSteps.hpp"

namespace varnok {

namespace {

constexpr std::size_t kRampBlockHeaderSize = 10;

std::int32_t ReadI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// Where one ramp block's samples go: every `stride`-th sample of `out` from
// `next`, never past the end.
struct RampOutput {
    std::span<std::int16_t> out;
    std::size_t next;
    std::size_t stride;
    std::size_t Room() const {
        return next < out.size() ? (out.size() - next + stride - 1) / stride : 0;
    }
    void Put(std::int16_t sample) {
        out[next] = sample;
        next += stride;
    }
};

// What each one-byte code does to the running value v: v = (v AND keep) +
// add, in 16 bits. Step codes keep v and add their step; absolute codes
// replace it. Two-byte codes (bit 0 clear) are not in the table.
struct RampCodeTable {
    std::uint16_t keep[256] = {};
    std::uint16_t add[256] = {};
    constexpr RampCodeTable() {
        for (int b = 1; b < 256; b += 2) {
            const bool absolute = (b & 0x80) != 0;
            keep[b] = absolute ? 0 : 0xFFFF;
            add[b] = static_cast<std::uint16_t>(
                absolute ? wady_ramp::OneByteCodeValue(static_cast<std::uint8_t>(b), 0)
                         : kWadyRampTable[(b >> 1) & 0x3F]);
        }
    }
};
constexpr RampCodeTable kRampCodes;

// Decodes the ramp block at `start` (bytes 4 to 7 the code count, 8 and 9 the
// initial sample, codes from 10 on). A block that runs past the object stops
// there; the output it did not reach stays as it was.
//
// Most codes are one byte, one sample each: they are decoded in runs that
// stop before whatever could end the block or change the running value
// otherwise (the end of the data or of the output, the last code, the
// reset), so that within a run a code costs a table lookup and a store.
void DecodeRampBlock(std::span<const std::uint8_t> object, std::uint64_t start, RampOutput output) {
    if (start > object.size() || object.size() - start < kRampBlockHeaderSize) return;
    const std::uint8_t* in = object.data() + start;
    const std::uint8_t* const end = object.data() + object.size();
    const std::int64_t count = ReadI32(in + 4);
    std::uint16_t cur = static_cast<std::uint16_t>(in[8] | (in[9] << 8));
    in += kRampBlockHeaderSize;
    std::size_t room = output.Room();
    if (room == 0) return;
    output.Put(static_cast<std::int16_t>(cur));
    --room;

    const std::int64_t resetAt = count - kWadyRampResetDistance;
    for (std::int64_t i = 0; i < count;) {
        if (i == resetAt) cur = 0;
        std::int64_t run =
            std::min<std::int64_t>({count - i, end - in, static_cast<std::int64_t>(room)});
        if (resetAt > i) run = std::min(run, resetAt - i);
        if (run == 0) return;  // the data or the output ends here
        std::int64_t k = 0;
        for (; k < run && wady_ramp::IsOneByteCode(in[k]); ++k) {
            cur =
                static_cast<std::uint16_t>((cur & kRampCodes.keep[in[k]]) + kRampCodes.add[in[k]]);
            output.Put(static_cast<std::int16_t>(cur));
        }
        in += k;
        i += k;
        room -= static_cast<std::size_t>(k);
        if (k == run) continue;

        // A two-byte code: a ramp to its target.
        if (end - in < 2) return;
        const unsigned word = in[0] | (in[1] << 8);
        in += 2;
        const std::int16_t target = wady_ramp::RampTarget(word);
        bool full = true;
        wady_ramp::Interpolate(static_cast<std::int16_t>(cur), target, wady_ramp::RampLength(word),
                               [&](std::int16_t sample) {
                                   if (room == 0) return full = false;
                                   output.Put(sample);
                                   --room;
                                   return true;
                               });
        if (!full) return;
        cur = static_cast<std::uint16_t>(target);
        ++i;
    }
}

// What each delta code does to a predictor p: p = (p AND keep) + add. Step
// codes keep p and add the scaled step; absolute codes replace it.
struct DeltaCodeTable {
    std::uint16_t keep[256];
    std::uint16_t add[256];

    explicit DeltaCodeTable(std::uint8_t scale) {
        for (int b = 0; b < 128; ++b) {
            keep[b] = 0xFFFF;
            add[b] = static_cast<std::uint16_t>(std::int32_t{kWadyDeltaTable[b]} * scale);
        }
        for (int b = 128; b < 256; ++b) {
            keep[b] = 0;
            add[b] = static_cast<std::uint16_t>((b & 0x7F) << 9);
        }
    }
    std::uint16_t Next(std::uint16_t p, std::uint8_t b) const {
        return static_cast<std::uint16_t>((p & keep[b]) + add[b]);
    }
};

}  // namespace

std::optional<WadyHeader> ReadWadyHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kWadyHeaderSize || std::memcmp(bytes.data(), "WADY", 4) != 0)
        return std::nullopt;
    ByteReader reader(bytes.first(kWadyHeaderSize));
    reader.Skip(5);
    WadyHeader header;
    header.deltaScale = reader.U8();
    header.channels = reader.U16();
    header.sampleRate = reader.U32();
    header.dataLength = reader.U32();
    header.frameCount = reader.U32();
    header.decodedLength = reader.U32();
    header.loopStart = reader.U32();
    header.loopPredictorLeft = static_cast<std::int16_t>(reader.U16());
    header.loopPredictorRight = static_cast<std::int16_t>(reader.U16());
    PcmFormat& format = header.format;
    format.formatTag = reader.U16();
    format.channels = reader.U16();
    format.samplesPerSecond = reader.U32();
    format.averageBytesPerSecond = reader.U32();
    format.blockAlign = reader.U16();
    format.bitsPerSample = reader.U16();
    return header;
}

std::optional<std::vector<std::int16_t>> DecodeWadyRamp(std::span<const std::uint8_t> object) {
    const auto header = ReadWadyHeader(object);
    if (!header || header->decodedLength > kMaxWadyDecodedLength) return std::nullopt;
    std::vector<std::int16_t> samples(header->decodedLength / 2);
    if (header->format.channels == 1) {
        DecodeRampBlock(object, kWadyHeaderSize, {samples, 0, 1});
    } else if (object.size() >= kWadyHeaderSize + 4) {
        // The left block's size comes first; the right block follows it.
        const std::uint64_t leftSize = static_cast<std::uint32_t>(ReadI32(object.data() + 48));
        DecodeRampBlock(object, kWadyHeaderSize + 4, {samples, 0, 2});
        DecodeRampBlock(object, kWadyHeaderSize + 8 + leftSize, {samples, 1, 2});
    }
    return samples;
}

std::size_t DecodeDeltaFrames(std::span<const std::uint8_t> bytes, unsigned channels,
                              std::uint8_t scale, DeltaPredictors& predictors, bool silent,
                              std::span<std::int16_t> out) {
    const DeltaCodeTable table(scale);
    const std::uint8_t* in = bytes.data();
    std::int16_t* samples = out.data();
    std::size_t count = 0;
    if (channels == 1) {
        count = std::min(bytes.size(), out.size());
        auto p = static_cast<std::uint16_t>(predictors.left);
        for (std::size_t i = 0; i < count; ++i) {
            p = table.Next(p, in[i]);
            samples[i] = static_cast<std::int16_t>(p);
        }
        predictors.left = static_cast<std::int16_t>(p);
    } else {
        count = std::min(bytes.size() / 2, out.size() / 2) * 2;
        auto left = static_cast<std::uint16_t>(predictors.left);
        auto right = static_cast<std::uint16_t>(predictors.right);
        for (std::size_t i = 0; i < count; i += 2) {
            left = table.Next(left, in[i]);
            right = table.Next(right, in[i + 1]);
            samples[i] = static_cast<std::int16_t>(left);
            samples[i + 1] = static_cast<std::int16_t>(right);
        }
        predictors.left = static_cast<std::int16_t>(left);
        predictors.right = static_cast<std::int16_t>(right);
    }
    if (silent) std::fill_n(samples, count, std::int16_t{0});
    return count;
}

std::optional<std::vector<std::int16_t>> DecodeWadyDelta(std::span<const std::uint8_t> object,
                                                         bool silent) {
    const auto header = ReadWadyHeader(object);
    if (!header || header->decodedLength > kMaxWadyDecodedLength) return std::nullopt;
    std::vector<std::int16_t> samples(header->decodedLength / 2);
    const unsigned channels = header->channels == 1 ? 1 : 2;
    const auto data = object.subspan(kWadyHeaderSize);
    const std::size_t frames = std::min<std::uint64_t>(header->frameCount, data.size() / channels);
    DeltaPredictors predictors;
    DecodeDeltaFrames(data.first(frames * channels), channels, header->deltaScale, predictors,
                      silent, samples);
    return samples;
}

}  // namespace varnok
