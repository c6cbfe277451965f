// The delta codec's encoder: one code per sample, chosen so that the
// decoder's predictor lands as close to the input as the codes allow; the
// scale is the one of all that gives the least error.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "sound/format/WadyEncoder.hpp"

namespace varnok {

namespace {

struct Step {
    int delta;  // what the code adds to the predictor, as the decoder's 16 bits do
    std::uint8_t code;
};

// Chooses codes for one scale.
class DeltaCoder {
  public:
    explicit DeltaCoder(std::uint8_t scale) {
        for (int code = 0; code < 128; ++code)
            steps_[code] = {static_cast<std::int16_t>(std::int32_t{kWadyDeltaTable[code]} * scale),
                            static_cast<std::uint8_t>(code)};
        std::sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
            return a.delta < b.delta || (a.delta == b.delta && a.code < b.code);
        });
    }

    struct Choice {
        std::uint8_t code;
        std::int16_t value;  // the predictor after the code
    };

    // The code that takes `predictor` closest to `want`. The predictor wraps
    // around at 16 bits, so the step needed is taken modulo 65536 and the
    // steps at both ends of the sorted list are neighbours too.
    Choice Best(std::int16_t predictor, std::int16_t want) const {
        const int absolute = std::clamp((want + 256) >> 9, -64, 63);
        Choice best{static_cast<std::uint8_t>(0x80 | (absolute & 0x7F)),
                    static_cast<std::int16_t>(absolute * 512)};
        int bestError = std::abs(best.value - want);
        const int needed = static_cast<std::int16_t>(want - predictor);
        const auto above =
            std::lower_bound(steps_.begin(), steps_.end(), needed,
                             [](const Step& step, int value) { return step.delta < value; });
        const Step* candidates[] = {
            above == steps_.end() ? &steps_.back() : &*above,
            above == steps_.begin() ? &steps_.front() : &*(above - 1),
            &steps_.front(),
            &steps_.back(),
        };
        for (const Step* step : candidates) {
            const auto value = static_cast<std::int16_t>(predictor + step->delta);
            const int error = std::abs(value - want);
            if (error < bestError) {
                bestError = error;
                best = {step->code, value};
            }
        }
        return best;
    }

  private:
    std::array<Step, 128> steps_;
};

// Encodes `samples` (interleaved, `channels` 1 or 2) from predictors 0. Fills
// `codes` and `decoded` when given; returns the error energy. `loopFrame`'s
// predictors go into `loopPredictors`.
double EncodeSamples(const DeltaCoder& coder, std::span<const std::int16_t> samples,
                     unsigned channels, std::uint8_t* codes, std::int16_t* decoded,
                     std::size_t loopFrame = 0, DeltaPredictors* loopPredictors = nullptr) {
    std::int16_t predictor[2] = {0, 0};
    double noise = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const unsigned channel = i % channels;
        if (loopPredictors && i == loopFrame * channels)
            *loopPredictors = {predictor[0], predictor[1]};
        const DeltaCoder::Choice choice = coder.Best(predictor[channel], samples[i]);
        predictor[channel] = choice.value;
        const double error = static_cast<double>(samples[i]) - choice.value;
        noise += error * error;
        if (codes) codes[i] = choice.code;
        if (decoded) decoded[i] = choice.value;
    }
    return noise;
}

// The scale search measures every scale on at most this many samples: the
// whole sound when it is short, otherwise windows spread over it.
constexpr std::size_t kProbeSamples = 1u << 18;
constexpr std::size_t kProbeWindows = 32;

double ProbeNoise(std::uint8_t scale, std::span<const std::int16_t> samples, unsigned channels) {
    const DeltaCoder coder(scale);
    if (samples.size() <= kProbeSamples)
        return EncodeSamples(coder, samples, channels, nullptr, nullptr);
    const std::size_t window = kProbeSamples / kProbeWindows / channels * channels;
    const std::size_t stride = samples.size() / kProbeWindows / channels * channels;
    double noise = 0;
    for (std::size_t w = 0; w < kProbeWindows; ++w)
        noise +=
            EncodeSamples(coder, samples.subspan(w * stride, window), channels, nullptr, nullptr);
    return noise;
}

// A coarse pass over the scales, then every scale between the best coarse
// one's neighbours.
std::uint8_t ChooseScale(std::span<const std::int16_t> samples, unsigned channels) {
    constexpr int kCoarse[] = {1,  2,  3,  4,  5,  6,  8,   10,  12,  16,  20, 24,
                               32, 40, 48, 64, 80, 96, 128, 160, 192, 224, 255};
    constexpr int kCount = static_cast<int>(std::size(kCoarse));
    double bestNoise = std::numeric_limits<double>::infinity();
    int bestScale = 1;
    int bestIndex = 0;
    for (int i = 0; i < kCount; ++i) {
        const double noise = ProbeNoise(static_cast<std::uint8_t>(kCoarse[i]), samples, channels);
        if (noise < bestNoise) bestNoise = noise, bestScale = kCoarse[i], bestIndex = i;
    }
    const int low = bestIndex > 0 ? kCoarse[bestIndex - 1] + 1 : 1;
    const int high = bestIndex + 1 < kCount ? kCoarse[bestIndex + 1] - 1 : 255;
    for (int scale = low; scale <= high; ++scale) {
        if (scale == kCoarse[bestIndex]) continue;
        const double noise = ProbeNoise(static_cast<std::uint8_t>(scale), samples, channels);
        if (noise < bestNoise) bestNoise = noise, bestScale = scale;
    }
    return static_cast<std::uint8_t>(bestScale);
}

}  // namespace

std::optional<WadyEncoding> EncodeWadyDelta(const PcmSound& sound, std::uint32_t loopFrame) {
    if (sound.channels != 1 && sound.channels != 2) return std::nullopt;
    const unsigned channels = sound.channels;
    const std::size_t frames = sound.FrameCount();
    // The decoded length (two bytes a sample) has to fit the header.
    if (frames * channels > std::numeric_limits<std::uint32_t>::max() / 2) return std::nullopt;
    if (loopFrame != 0 && loopFrame >= frames) return std::nullopt;
    const std::span<const std::int16_t> samples(sound.samples.data(), frames * channels);

    WadyEncoding encoding;
    encoding.deltaScale = ChooseScale(samples, channels);
    WadyHeader header = MakeWadyHeader(sound.channels, sound.sampleRate);
    header.deltaScale = encoding.deltaScale;
    header.dataLength = static_cast<std::uint32_t>(samples.size());
    header.frameCount = static_cast<std::uint32_t>(frames);
    header.decodedLength = static_cast<std::uint32_t>(samples.size() * 2);
    header.loopStart = static_cast<std::uint32_t>(std::size_t{loopFrame} * channels);

    encoding.object.resize(kWadyHeaderSize + samples.size());
    encoding.decoded.resize(samples.size());
    DeltaPredictors atLoop;
    EncodeSamples(DeltaCoder(encoding.deltaScale), samples, channels,
                  encoding.object.data() + kWadyHeaderSize, encoding.decoded.data(), loopFrame,
                  &atLoop);
    header.loopPredictorLeft = atLoop.left;
    header.loopPredictorRight = atLoop.right;
    const auto head = WriteWadyHeader(header);
    std::copy(head.begin(), head.end(), encoding.object.begin());
    encoding.snrDb = SignalToNoiseDb(samples, encoding.decoded);
    return encoding;
}

}  // namespace varnok
