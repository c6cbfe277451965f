// The ramp codec's encoder. Each channel becomes one block of codes, chosen
// greedily while the decoder is simulated sample by sample.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/ByteWriter.hpp"
#include "sound/format/WadyEncoder.hpp"
#include "sound/format/WadyRampSteps.hpp"

namespace varnok {

namespace {

// The codes of one block and the samples the decoder makes of them.
struct RampBlock {
    std::vector<std::uint8_t> codes;
    std::int32_t count = 0;
    std::vector<std::int16_t> decoded;
};

class RampBlockEncoder {
  public:
    RampBlockEncoder(std::span<const std::int16_t> input, int tolerance)
        : input_(input), tolerance_(tolerance) {}

    RampBlock Encode() {
        RampBlock block;
        block.decoded.resize(input_.size());
        if (input_.empty()) return block;
        block.decoded[0] = input_[0];
        // Short blocks stay short of the 300 codes at which the decoder resets
        // its running value; nothing more to do for them.
        if (EncodeRange(block, 1, input_.size(), input_[0], kWadyRampResetDistance)) return block;

        // Otherwise the reset comes with the 300th code from the end. The last
        // 300 samples get one-byte codes each, so that it falls exactly on the
        // first of them, which is chosen knowing the running value is 0.
        block = RampBlock{};
        block.decoded.resize(input_.size());
        block.decoded[0] = input_[0];
        const std::size_t tail = input_.size() - kWadyRampResetDistance;
        EncodeRange(block, 1, tail, input_[0], INT32_MAX);
        EncodeOneByteCodes(block, tail, input_.size(), 0);
        return block;
    }

  private:
    // Codes samples [begin, end) from the running value `cur`. Returns false
    // when it would take `codeLimit` codes or more.
    bool EncodeRange(RampBlock& block, std::size_t begin, std::size_t end, std::int16_t cur,
                     std::int32_t codeLimit) {
        for (std::size_t i = begin; i < end;) {
            if (block.count + 1 >= codeLimit) return false;
            // A ramp is as good as a one-byte code when it comes as close as
            // that code would to its first sample.
            const std::uint8_t oneByte = BestOneByteCode(input_[i], cur);
            const int oneByteError =
                std::abs(wady_ramp::OneByteCodeValue(oneByte, cur) - input_[i]);
            if (const auto ramp = BestRamp(i, end, cur, std::max(tolerance_, oneByteError))) {
                const unsigned word = ramp->word;
                block.codes.push_back(static_cast<std::uint8_t>(word));
                block.codes.push_back(static_cast<std::uint8_t>(word >> 8));
                std::size_t at = i;
                wady_ramp::Interpolate(cur, wady_ramp::RampTarget(word),
                                       wady_ramp::RampLength(word), [&](std::int16_t sample) {
                                           block.decoded[at++] = sample;
                                           return true;
                                       });
                cur = wady_ramp::RampTarget(word);
                i += wady_ramp::RampLength(word);
            } else {
                cur = EmitOneByteCode(block, i++, oneByte, cur);
            }
            ++block.count;
        }
        return true;
    }

    void EncodeOneByteCodes(RampBlock& block, std::size_t begin, std::size_t end,
                            std::int16_t cur) {
        for (std::size_t i = begin; i < end; ++i) {
            cur = EmitOneByteCode(block, i, BestOneByteCode(input_[i], cur), cur);
            ++block.count;
        }
    }

    static std::int16_t EmitOneByteCode(RampBlock& block, std::size_t i, std::uint8_t code,
                                        std::int16_t cur) {
        block.codes.push_back(code);
        cur = wady_ramp::OneByteCodeValue(code, cur);
        block.decoded[i] = cur;
        return cur;
    }

    // The step or absolute code whose value comes closest to `want`.
    static std::uint8_t BestOneByteCode(std::int16_t want, std::int16_t cur) {
        const int nearestAbsolute = std::clamp((want + 512) >> 10, -32, 31);
        std::uint8_t best = wady_ramp::AbsoluteCode(nearestAbsolute);
        int bestError = std::abs(nearestAbsolute * 1024 - want);
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t code = wady_ramp::StepCode(x);
            const int error = std::abs(wady_ramp::OneByteCodeValue(code, cur) - want);
            if (error < bestError) {
                bestError = error;
                best = code;
            }
        }
        return best;
    }

    struct Ramp {
        unsigned word;
    };

    // The longest ramp from sample i, ending before `end`, that keeps every
    // sample within `tolerance`; of the two targets next to the last sample,
    // the one with the smaller largest error.
    std::optional<Ramp> BestRamp(std::size_t i, std::size_t end, std::int16_t cur,
                                 int tolerance) const {
        for (unsigned index = kWadyRampLengths.size(); index-- > 0;) {
            const unsigned length = kWadyRampLengths[index];
            if (end - i < length) continue;
            const int last = input_[i + length - 1];
            const int below = last & ~0xF;
            std::optional<Ramp> best;
            int bestError = tolerance + 1;
            for (const int target : {below, below + 16}) {
                if (target > 32767) continue;
                const int error =
                    LargestError(i, cur, static_cast<std::int16_t>(target), length, bestError);
                if (error < bestError) {
                    bestError = error;
                    best = Ramp{wady_ramp::RampWord(static_cast<std::int16_t>(target), index)};
                }
            }
            if (best) return best;
        }
        return std::nullopt;
    }

    // The largest distance of the ramp's samples from the input, or `limit`
    // as soon as it reaches `limit`.
    int LargestError(std::size_t i, std::int16_t cur, std::int16_t target, unsigned length,
                     int limit) const {
        int largest = 0;
        wady_ramp::Interpolate(cur, target, length, [&](std::int16_t sample) {
            largest = std::max(largest, std::abs(sample - input_[i++]));
            return largest < limit;
        });
        return std::min(largest, limit);
    }

    std::span<const std::int16_t> input_;
    int tolerance_;
};

// A block as stored: bytes 0 to 3 (not read by the decoder) hold the size of
// the codes, then the code count, the initial sample and the codes.
void AppendBlock(ByteWriter& out, const RampBlock& block, std::int16_t initial) {
    out.U32(static_cast<std::uint32_t>(block.codes.size()));
    out.I32(block.count);
    out.U8(static_cast<std::uint8_t>(initial));
    out.U8(static_cast<std::uint8_t>(static_cast<std::uint16_t>(initial) >> 8));
    out.Bytes(block.codes);
}

int ToleranceFor(std::span<const std::int16_t> channel, const RampEncoderOptions& options) {
    if (options.tolerance > 0) return options.tolerance;
    double energy = 0;
    for (const std::int16_t sample : channel)
        energy += double{1} * sample * sample;
    const double rms = channel.empty() ? 0 : std::sqrt(energy / channel.size());
    return std::clamp(static_cast<int>(rms / 64), 2, 64);
}

std::size_t BlockSize(const RampBlock& block) {
    return 10 + block.codes.size();
}

}  // namespace

std::optional<WadyEncoding> EncodeWadyRamp(const PcmSound& sound,
                                           const RampEncoderOptions& options) {
    if (sound.channels != 1 && sound.channels != 2) return std::nullopt;
    const std::size_t frames = sound.FrameCount();
    if (frames * sound.channels * 2 > kMaxWadyDecodedLength) return std::nullopt;
    const std::span<const std::int16_t> samples(sound.samples.data(), frames * sound.channels);

    ByteWriter data;
    WadyEncoding encoding;
    encoding.decoded.resize(samples.size());
    if (sound.channels == 1) {
        const RampBlock block = RampBlockEncoder(samples, ToleranceFor(samples, options)).Encode();
        AppendBlock(data, block, frames ? samples[0] : 0);
        encoding.decoded = block.decoded;
    } else {
        std::vector<std::int16_t> channel[2];
        for (int c = 0; c < 2; ++c) {
            channel[c].resize(frames);
            for (std::size_t f = 0; f < frames; ++f)
                channel[c][f] = samples[2 * f + c];
        }
        // Each block is preceded by its size: the decoder finds the right
        // block past the left one through the first.
        for (int c = 0; c < 2; ++c) {
            const RampBlock block =
                RampBlockEncoder(channel[c], ToleranceFor(channel[c], options)).Encode();
            data.U32(static_cast<std::uint32_t>(BlockSize(block)));
            AppendBlock(data, block, frames ? channel[c][0] : 0);
            for (std::size_t f = 0; f < frames; ++f)
                encoding.decoded[2 * f + c] = block.decoded[f];
        }
    }

    WadyHeader header = MakeWadyHeader(sound.channels, sound.sampleRate);
    header.dataLength = static_cast<std::uint32_t>(data.Size());
    header.frameCount = static_cast<std::uint32_t>(frames);
    header.decodedLength = static_cast<std::uint32_t>(samples.size() * 2);
    const auto head = WriteWadyHeader(header);
    encoding.object.assign(head.begin(), head.end());
    encoding.object.insert(encoding.object.end(), data.Data().begin(), data.Data().end());
    encoding.snrDb = SignalToNoiseDb(samples, encoding.decoded);
    return encoding;
}

}  // namespace varnok
