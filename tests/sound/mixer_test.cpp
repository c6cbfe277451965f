#include "sound/Mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "support/SoundFixtures.hpp"

namespace varnok {
namespace {

using Samples = std::vector<std::int16_t>;
constexpr double kPi = 3.14159265358979323846;

Samples MixFrames(Mixer& mixer, std::size_t frames) {
    Samples out(frames * 2, 0x5555);  // whatever was there is overwritten
    mixer.Mix(out, frames);
    return out;
}

// One channel of interleaved stereo.
std::vector<double> Channel(const Samples& stereo, int channel, std::size_t from = 0) {
    std::vector<double> values;
    for (std::size_t i = from * 2 + static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
        values.push_back(stereo[i]);
    return values;
}

// Amplitude of the `frequency` component of `values` (Goertzel, Hann window).
double Amplitude(const std::vector<double>& values, double frequency, double rate) {
    std::complex<double> sum = 0;
    double windowSum = 0;
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * kPi * i / (n - 1));
        sum += values[i] * window * std::polar(1.0, -2 * kPi * frequency * i / rate);
        windowSum += window;
    }
    return 2 * std::abs(sum) / windowSum;
}

double Decibels(double ratio) {
    return 20 * std::log10(ratio);
}

TEST(MixerVolume, AttenuationsBecomeAmplitudeFactors) {
    struct Case {
        std::int32_t volume;
        float gain;
    } cases[] = {{0, 1.0f},           {-600, 0.501187f}, {-2000, 0.1f},  {-3000, 0.0316228f},
                 {-9998, 1.0023e-5f}, {-9999, 0.0f},     {-20000, 0.0f}, {250, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(GainOfVolume(c.volume), c.gain, c.gain * 1e-4 + 1e-9) << c.volume;
}

TEST(MixerVolume, SlotAndMasterVolumesMultiply) {
    Mixer mixer(22050);
    mixer.Load(0, {22050, 1}, Samples(100, 10000));
    mixer.SetVolume(0, -600);
    mixer.Play(0, false);
    EXPECT_EQ(MixFrames(mixer, 1)[0], 5012);
    mixer.SetMasterVolume(-600);
    EXPECT_EQ(MixFrames(mixer, 1)[1], 2512);
    mixer.SetMasterVolume(kSilentVolume);
    EXPECT_EQ(MixFrames(mixer, 1)[0], 0);
    // A silent slot keeps moving, as a muted sound card buffer does.
    EXPECT_EQ(mixer.PositionBytes(0), 3u * 2);
}

TEST(MixerPlayback, SameRateSoundsPassSampleForSampleAndSumWithSaturation) {
    Mixer mixer(44100);
    mixer.Load(0, {44100, 2}, Samples{1, -1, 30000, -30000, 7, 8});
    mixer.Load(1, {44100, 2}, Samples{100, 100, 30000, -30000, 9, 9});
    mixer.Load(2, {44100, 1}, Samples{-5, 0});  // one channel goes to both sides
    for (const int slot : {0, 1, 2})
        mixer.Play(slot, false);
    EXPECT_EQ(MixFrames(mixer, 4), (Samples{96, 94, 32767, -32768, 16, 17, 0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_TRUE(mixer.Holds(0));  // a finished sound stays until it is replaced
}

TEST(MixerPlayback, LoopingRepeatsAndOneShotEndsAfterItsLength) {
    Mixer mixer(8000);
    mixer.Load(2, {8000, 1}, Samples{1, 2, 3});
    mixer.Play(2, true);
    const Samples looped = MixFrames(mixer, 7);
    EXPECT_EQ(Channel(looped, 0), (std::vector<double>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(mixer.IsPlaying(2));
    EXPECT_EQ(mixer.PositionBytes(2), 2u);
    // Positions are bytes of the slot's layout; past the end a loop restarts.
    mixer.SetPosition(2, 4);
    EXPECT_EQ(Channel(MixFrames(mixer, 2), 0), (std::vector<double>{3, 1}));
    mixer.SetPosition(2, 600);
    mixer.Play(2, true);
    EXPECT_EQ(Channel(MixFrames(mixer, 2), 0), (std::vector<double>{1, 2}));

    // A one-shot at half the output rate lasts twice its frames.
    mixer.Release(2);
    mixer.Load(1, {4000, 1}, Samples(50, 1000));
    mixer.Play(1, false);
    MixFrames(mixer, 99);
    EXPECT_TRUE(mixer.IsPlaying(1));
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_EQ(MixFrames(mixer, 3), Samples(6, 0));
}

TEST(MixerPlayback, AdvanceMovesSlotsExactlyAsMixing) {
    const PcmLayout layouts[] = {{22050, 2}, {11025, 1}, {44100, 1}, {96000, 2}, {48000, 1}};
    for (const PcmLayout layout : layouts) {
        for (const bool loop : {false, true}) {
            Mixer mixed(48000), advanced(48000);
            for (Mixer* mixer : {&mixed, &advanced}) {
                mixer->Load(0, layout, Samples(layout.channels * 12345, 100));
                mixer->Play(0, loop);
            }
            std::size_t total = 0;
            for (const std::size_t frames : {1u, 511u, 513u, 4000u, 20000u}) {
                MixFrames(mixed, frames);
                advanced.Advance(frames);
                total += frames;
                EXPECT_EQ(mixed.PositionBytes(0), advanced.PositionBytes(0))
                    << layout.rate << " loop " << loop << " after " << total;
                EXPECT_EQ(mixed.IsPlaying(0), advanced.IsPlaying(0));
            }
        }
    }
}

TEST(MixerPlayback, WritesLandInThePlayingBufferAtTheirByteOffset) {
    Mixer mixer(1000);
    mixer.Load(3, {1000, 2}, Samples(16, 0));
    mixer.Play(3, true);
    const Samples part{5, 6, 7, 8};
    mixer.Write(3, 8, part);    // frame 2 on
    mixer.Write(3, 28, part);   // only the first two samples fit
    mixer.Write(3, 200, part);  // outside: nothing
    const Samples out = MixFrames(mixer, 8);
    EXPECT_EQ(out, (Samples{0, 0, 0, 0, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 5, 6}));
    EXPECT_EQ(mixer.PositionBytes(3), 0u);  // eight frames: once round
}

struct ResampleCase {
    std::uint32_t sourceRate;
    std::uint16_t channels;
    double frequency;
};

// A sine resampled to the output rate keeps its frequency and amplitude, and
// what is left after taking the ideal sine away is far below it.
TEST(MixerResampling, SinesKeepTheirFrequencyWithLowError) {
    const ResampleCase cases[] = {
        {22050, 1, 1000}, {22050, 2, 3000}, {44100, 2, 1000}, {11025, 1, 440}, {96000, 1, 1000}};
    const std::uint32_t outputRate = 48000;
    for (const ResampleCase& c : cases) {
        Mixer mixer(outputRate);
        const std::uint32_t frames = c.sourceRate;  // one second
        mixer.Load(0, {c.sourceRate, c.channels},
                   test::Sine(c.channels, c.sourceRate, c.frequency, frames, 12000));
        mixer.Play(0, false);
        const Samples out = MixFrames(mixer, outputRate);
        // Away from the ends, where the kernel reaches past the sound.
        const std::size_t from = 1000, count = outputRate - 2000;
        double errorEnergy = 0, signalEnergy = 0;
        for (int channel = 0; channel < 2; ++channel) {
            for (std::size_t i = from; i < from + count; ++i) {
                const double ideal = 12000 * std::sin(2 * kPi * c.frequency * i / outputRate);
                const double error = out[i * 2 + static_cast<std::size_t>(channel)] - ideal;
                errorEnergy += error * error;
                signalEnergy += ideal * ideal;
            }
        }
        const double snr = 10 * std::log10(signalEnergy / errorEnergy);
        EXPECT_GT(snr, 70) << c.sourceRate << " Hz, " << c.frequency << " Hz tone";
        std::vector<double> left = Channel(out, 0);
        left = std::vector<double>(left.begin() + from, left.begin() + from + count);
        EXPECT_NEAR(Amplitude(left, c.frequency, outputRate), 12000, 12)
            << c.sourceRate << " Hz, " << c.frequency << " Hz tone";
    }
}

// Upsampling must not add the mirror image of the source spectrum: an 8 kHz
// tone at 22,050 Hz would otherwise also sound at 14,050 Hz.
TEST(MixerResampling, ImagesAboveTheSourceNyquistAreSuppressed) {
    Mixer mixer(48000);
    mixer.Load(0, {22050, 1}, test::Sine(1, 22050, 8000, 22050, 12000));
    mixer.Play(0, false);
    const Samples out = MixFrames(mixer, 48000);
    std::vector<double> left = Channel(out, 0);
    left = std::vector<double>(left.begin() + 1000, left.end() - 1000);
    const double tone = Amplitude(left, 8000, 48000);
    EXPECT_NEAR(Decibels(tone / 12000), 0, 1.0);
    EXPECT_LT(Decibels(Amplitude(left, 14050, 48000) / tone), -75);
}

}  // namespace
}  // namespace varnok
