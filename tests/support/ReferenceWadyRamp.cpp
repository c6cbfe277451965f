/*
 * Decodes a ramp-coded sound object to 16-bit samples. The header sets the size of a zeroed output
 * buffer, then the one block of a mono object or the two of a stereo object are walked code by
 * code, each filling its own channel's slots. Data that ends early is no error: samples not
 * reached stay 0.
 */
#include "support/ReferenceWadyRamp.hpp"

#include "sound/format/Wady.hpp"
#include "sound/format/WadyRampSteps.hpp"

namespace varnok::test {

namespace {

std::int32_t ReadI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// Writes one channel into an interleaved buffer it does not own: first 1 and stride 2 fill slots
// 1, 3, 5. Write returns false once the buffer is used up.
class StridedOutput {
  public:
    StridedOutput(std::span<std::int16_t> out, std::size_t first, std::size_t stride)
        : out_(out), next_(first), stride_(stride) {}
    bool Write(std::int16_t sample) {
        if (next_ >= out_.size()) return false;
        out_[next_] = sample;
        next_ += stride_;
        return true;
    }

  private:
    std::span<std::int16_t> out_;
    std::size_t next_;
    std::size_t stride_;
};

void DecodeBlock(std::span<const std::uint8_t> object, std::uint64_t start, StridedOutput output) {
    // Comparing start first keeps the unsigned subtraction from wrapping. The ten bytes are the
    // block's head: four skipped here, the code count and the first sample.
    if (start > object.size() || object.size() - start < 10) return;
    const std::uint8_t* in = object.data() + start;
    const std::uint8_t* const end = object.data() + object.size();
    const std::int64_t count = ReadI32(in + 4);
    std::int16_t cur = static_cast<std::int16_t>(in[8] | (in[9] << 8));
    in += 10;
    if (!output.Write(cur)) return;
    // The count is of codes, not samples. A block with fewer codes than the distance gets a
    // negative index and never resets.
    const std::int64_t resetAt = count - kWadyRampResetDistance;
    for (std::int64_t i = 0; i < count; ++i) {
        if (i == resetAt) cur = 0;
        if (in == end) return;
        const std::uint8_t b0 = *in++;
        if (wady_ramp::IsOneByteCode(b0)) {
            cur = wady_ramp::OneByteCodeValue(b0, cur);
            if (!output.Write(cur)) return;
            continue;
        }
        if (in == end) return;
        const unsigned word = b0 | (*in++ << 8);
        const std::int16_t target = wady_ramp::RampTarget(word);
        // Despite its name, full stays true while samples fit and turns false when the output has
        // no room.
        bool full = true;
        wady_ramp::Interpolate(cur, target, wady_ramp::RampLength(word),
                               [&](std::int16_t sample) { return full = output.Write(sample); });
        if (!full) return;
        cur = target;
    }
}

}  // namespace

std::optional<std::vector<std::int16_t>> ReferenceDecodeWadyRamp(
    std::span<const std::uint8_t> object) {
    const auto header = ReadWadyHeader(object);
    if (!header || header->decodedLength > kMaxWadyDecodedLength) return std::nullopt;
    std::vector<std::int16_t> samples(header->decodedLength / 2);
    if (header->format.channels == 1) {
        DecodeBlock(object, kWadyHeaderSize, StridedOutput(samples, 0, 1));
    } else if (object.size() >= kWadyHeaderSize + 4) {
        // Going through uint32 keeps a size above 0x7FFFFFFF from sign-extending. A left size of
        // 100 puts the right block at kWadyHeaderSize + 108, after four more skipped bytes;
        // DecodeBlock ignores a start beyond the object.
        const std::uint64_t leftSize = static_cast<std::uint32_t>(ReadI32(object.data() + 48));
        DecodeBlock(object, kWadyHeaderSize + 4, StridedOutput(samples, 0, 2));
        DecodeBlock(object, kWadyHeaderSize + 8 + leftSize, StridedOutput(samples, 1, 2));
    }
    return samples;
}

}  // namespace varnok::test
