/*
 * Builds PCM signals from formulas, runs them through the ramp and delta encoders and decodes the
 * resulting objects again. The samples an encoder reports as its decoded result must equal the
 * decoder's output exactly, so the reported signal-to-noise ratio describes what is really played;
 * that ratio is then held above a floor set for the signal. Signals feeds both codec round trips
 * and ExpectHeader checks the header fields they share, while the other tests cover block sizes,
 * the delta scale, loop points and refused input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "sound/format/Wady.hpp"
#include "sound/format/WadyEncoder.hpp"

namespace varnok {
namespace {

using Samples = std::vector<std::int16_t>;

// `frames` frames of `wave(channel, seconds)` scaled to 16 bits.
PcmSound Synthesise(std::uint16_t channels, std::uint32_t rate, std::size_t frames,
                    const std::function<double(int, double)>& wave) {
    // Samples are interleaved, as the channel loop runs inside the frame loop. Clamping comes
    // before scaling, so a wave beyond full scale saturates instead of leaving the 16-bit range,
    // and -1.0 becomes -32767, never -32768.
    PcmSound sound{channels, rate, {}};
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            sound.samples.push_back(static_cast<std::int16_t>(
                std::lround(std::clamp(wave(c, double(f) / rate), -1.0, 1.0) * 32767)));
    return sound;
}

double Sine(double hz, double t) {
    return std::sin(2 * M_PI * hz * t);
}

// A tone sweeping from 100 Hz to 4 kHz in a second.
double Chirp(double t) {
    // The phase is the integral of the frequency 100 + 3900 t; multiplying the frequency by t
    // instead would sweep too fast. The 30000 frames at 44100 Hz used below last 0.68 s and so
    // reach about 2750 Hz.
    return std::sin(2 * M_PI * (100 * t + 3900 / 2.0 * t * t));
}

struct Signal {
    const char* label;
    PcmSound sound;
    // Strict lower bounds on the signal-to-noise ratio, one for each codec.
    double rampFloorDb;
    double deltaFloorDb;
    double rampBytesPerSample;  // the most the ramp codec may take
};

// Levels run from the quiet tone, which starts just under 0.02 * 32767 = 655 and fades, to the
// square wave, which jumps between -32767 and 32767.
std::vector<Signal> Signals() {
    return {
        {"440 Hz sine, mono",
         Synthesise(1, 22050, 22050, [](int, double t) { return 0.4 * Sine(440, t); }), 40, 50,
         0.85},
        {"chirp, stereo",
         Synthesise(2, 44100, 30000,
                    [](int c, double t) {
                        return c == 0 ? 0.6 * Chirp(t) : 0.3 * Sine(220, t) + 0.2 * Sine(3000, t);
                    }),
         35, 45, 0.95},
        {"quiet decaying tone",
         Synthesise(1, 22050, 8000,
                    [](int, double t) { return 0.02 * std::exp(-8 * t) * Sine(660, t); }),
         33, 40, 0.85},
        {"full-scale square wave",
         Synthesise(2, 22050, 2000,
                    [](int c, double t) { return Sine(c ? 500 : 1000, t) >= 0 ? 1.0 : -1.0; }),
         55, 60, 0.5},
    };
}

// The embedded format describes the decoded 16-bit PCM, not the packed data: stereo at 44100 Hz
// gives a block alignment of 4 and 176400 bytes per second, whichever codec wrote the object.
void ExpectHeader(const WadyHeader& header, const PcmSound& sound) {
    EXPECT_EQ(header.channels, sound.channels);
    EXPECT_EQ(header.sampleRate, sound.sampleRate);
    EXPECT_EQ(header.frameCount, sound.FrameCount());
    EXPECT_EQ(header.decodedLength, sound.samples.size() * 2);
    EXPECT_EQ(header.format.formatTag, 1);
    EXPECT_EQ(header.format.channels, sound.channels);
    EXPECT_EQ(header.format.samplesPerSecond, sound.sampleRate);
    EXPECT_EQ(header.format.averageBytesPerSecond, sound.sampleRate * 2 * sound.channels);
    EXPECT_EQ(header.format.blockAlign, 2 * sound.channels);
    EXPECT_EQ(header.format.bitsPerSample, 16);
}

TEST(WadyEncoder, RampDecodesToWhatTheEncoderSimulatedAndFollowsTheWave) {
    for (const Signal& signal : Signals()) {
        SCOPED_TRACE(signal.label);
        const auto encoding = EncodeWadyRamp(signal.sound);
        ASSERT_TRUE(encoding);
        const auto header = ReadWadyHeader(encoding->object);
        ASSERT_TRUE(header);
        ExpectHeader(*header, signal.sound);
        EXPECT_EQ(header->dataLength, encoding->object.size() - kWadyHeaderSize);
        EXPECT_EQ(DecodeWadyRamp(encoding->object), encoding->decoded);
        EXPECT_EQ(encoding->snrDb, SignalToNoiseDb(signal.sound.samples, encoding->decoded));
        EXPECT_GT(encoding->snrDb, signal.rampFloorDb);
        // The limit counts the header too: 22050 mono samples at 0.85 must take less than 18742.5
        // bytes, against 44100 as plain PCM.
        EXPECT_LT(encoding->object.size(), signal.sound.samples.size() * signal.rampBytesPerSample);
    }
}

TEST(WadyEncoder, RampBlocksOnEitherSideOfTheResetDecodeExactly) {
    // Smooth sounds need few codes: a block of fewer than 300 codes never
    // resets, and one of more has its reset at the 300th code from the end.
    for (const std::size_t frames : {0, 1, 2, 299, 300, 301, 302, 600, 5000, 70000}) {
        SCOPED_TRACE(frames);
        // The conditional takes in the whole sum, so the right channel is a constant 0.2, or 6553
        // in each sample, and the offset of 0.1 belongs to the left tone alone.
        const PcmSound sound = Synthesise(
            2, 8000, frames, [](int c, double t) { return c ? 0.2 : 0.3 * Sine(900, t) + 0.1; });
        const auto encoding = EncodeWadyRamp(sound);
        ASSERT_TRUE(encoding);
        EXPECT_EQ(DecodeWadyRamp(encoding->object), encoding->decoded);
        if (frames == 70000) {
            // The steady right channel needs fewer than 300 codes, the left more.
            const auto& object = encoding->object;
            // Reads a little-endian word. The top byte is made unsigned first, because a byte
            // promoted to int and shifted by 24 could reach the sign bit.
            const auto u32 = [&](std::size_t at) {
                return object[at] | object[at + 1] << 8 | object[at + 2] << 16 |
                       std::uint32_t{object[at + 3]} << 24;
            };
            EXPECT_GT(u32(56), 300u);
            // The word at byte 48 leads from byte 56 past the left channel's data, and the right
            // count lies 4 bytes further: a value of 1000 would put it at byte 1060.
            EXPECT_LT(u32(56 + u32(48) + 4), 300u);
        }
        // With no frame or a single one there is no wave to follow, so only the exact decode is
        // checked.
        if (frames > 1) {
            EXPECT_GT(encoding->snrDb, 20);
        }
    }
}

TEST(WadyEncoder, DeltaDecodesToWhatTheEncoderSimulatedAndFollowsTheWave) {
    for (const Signal& signal : Signals()) {
        SCOPED_TRACE(signal.label);
        const auto encoding = EncodeWadyDelta(signal.sound);
        ASSERT_TRUE(encoding);
        const auto header = ReadWadyHeader(encoding->object);
        ASSERT_TRUE(header);
        ExpectHeader(*header, signal.sound);
        // Delta data takes one byte per sample, half of decodedLength.
        EXPECT_EQ(header->dataLength, signal.sound.samples.size());
        EXPECT_EQ(header->deltaScale, encoding->deltaScale);
        EXPECT_EQ(header->loopStart, 0u);
        EXPECT_EQ(DecodeWadyDelta(encoding->object), encoding->decoded);
        EXPECT_EQ(encoding->snrDb, SignalToNoiseDb(signal.sound.samples, encoding->decoded));
        EXPECT_GT(encoding->snrDb, signal.deltaFloorDb);
    }
}

// The tones differ in pitch as well as level, which widens the gap between neighbouring samples:
// at most about 19 in the quiet one, over 24000 in the loud one.
TEST(WadyEncoder, DeltaScaleFollowsTheLoudness) {
    const auto quiet = EncodeWadyDelta(
        Synthesise(1, 22050, 4000, [](int, double t) { return 0.01 * Sine(200, t); }));
    const auto loud = EncodeWadyDelta(
        Synthesise(1, 22050, 4000, [](int, double t) { return 0.9 * Sine(3000, t); }));
    ASSERT_TRUE(quiet && loud);
    EXPECT_LT(quiet->deltaScale, loud->deltaScale);
    EXPECT_GT(quiet->snrDb, 25);
}

TEST(WadyEncoder, DeltaLoopPointResumesTheDecoderWhereTheStreamerWraps) {
    const PcmSound sound =
        Synthesise(2, 22050, 5000, [](int c, double t) { return 0.5 * Sine(c ? 330 : 440, t); });
    for (const std::uint32_t loopFrame : {0u, 1u, 1234u, 4999u}) {
        SCOPED_TRACE(loopFrame);
        const auto encoding = EncodeWadyDelta(sound, loopFrame);
        ASSERT_TRUE(encoding);
        const auto header = ReadWadyHeader(encoding->object);
        ASSERT_TRUE(header);
        // loopStart counts bytes, and with one byte for each of two channels frame 1234 starts at
        // 2468. The 7532 bytes from there on decode to as many samples.
        EXPECT_EQ(header->loopStart, loopFrame * 2);
        // What the streamer does at the wrap: the loop predictors, then the
        // data from the loop point on.
        DeltaPredictors predictors{header->loopPredictorLeft, header->loopPredictorRight};
        const auto data = std::span(encoding->object).subspan(kWadyHeaderSize + header->loopStart);
        Samples tail(data.size());
        ASSERT_EQ(DecodeDeltaFrames(data, 2, header->deltaScale, predictors, false, tail),
                  tail.size());
        // Each delta builds on the value before it, so the tail matches only if the stored
        // predictors hold the decoder's state just before the loop frame.
        EXPECT_EQ(tail,
                  Samples(encoding->decoded.begin() + loopFrame * 2, encoding->decoded.end()));
    }
    // The loop frame must lie inside the sound; 5000 is one past its last frame.
    EXPECT_FALSE(EncodeWadyDelta(sound, 5000));
}

TEST(WadyEncoder, RefusesWhatTheFormatCannotHold) {
    // Thirty samples make ten whole frames, which leaves the channel count as the ground for
    // refusal.
    const PcmSound threeChannels{3, 8000, Samples(30, 0)};
    EXPECT_FALSE(EncodeWadyRamp(threeChannels));
    EXPECT_FALSE(EncodeWadyDelta(threeChannels));
    // No samples at all is valid input for both codecs: the object is still written and decodes to
    // nothing.
    const PcmSound empty{1, 8000, {}};
    ASSERT_TRUE(EncodeWadyDelta(empty));
    EXPECT_EQ(DecodeWadyDelta(EncodeWadyDelta(empty)->object), Samples{});
    ASSERT_TRUE(EncodeWadyRamp(empty));
    EXPECT_EQ(DecodeWadyRamp(EncodeWadyRamp(empty)->object), Samples{});
}

}  // namespace
}  // namespace varnok
