#include <gtest/gtest.h>

#include <vector>

#include "sound/Mixer.hpp"

namespace varnok {
namespace {

using Samples = std::vector<std::int16_t>;

Samples Noise(std::size_t samples, std::uint32_t seed) {
    Samples values(samples);
    for (auto& value : values) {
        seed = seed * 1103515245u + 12345u;
        value = static_cast<std::int16_t>(static_cast<int>((seed >> 12) & 0xFFFF) - 32768);
    }
    return values;
}

struct ResampleCase {
    const char* what;
    PcmLayout layout;
    bool loop;
};

// Two mixers play the same sound, one filtering as it mixes (as before
// sounds were resampled on loading), one from the frames resampled on
// loading; their output is the same to the bit, through blocks of any
// length, silent stretches, a moved play position and a loop's later passes.
TEST(MixerResampling, FramesResampledOnLoadingMixToTheSameBits) {
    const ResampleCase cases[] = {
        {"voice 22050 mono", {22050, 1}, false},
        {"effect 44100 stereo", {44100, 2}, false},
        {"11025 mono loop", {11025, 1}, true},
        {"44100 stereo loop", {44100, 2}, true},
        {"96000 stereo, downsampled", {96000, 2}, false},
    };
    for (const ResampleCase& c : cases) {
        const Samples sound = Noise(c.layout.rate * c.layout.channels * 3 / 10, c.layout.rate);
        Mixer live(48000), loaded(48000);
        ResampledSound resampled = loaded.Resample(c.layout, sound, c.loop);
        ASSERT_FALSE(resampled.values.empty()) << c.what;
        live.Load(3, c.layout, sound);
        loaded.Load(3, c.layout, sound, &resampled);
        for (Mixer* mixer : {&live, &loaded}) {
            mixer->SetVolume(3, -300);
            mixer->Play(3, c.loop);
        }
        EXPECT_FALSE(live.PlaysResampled(3)) << c.what;
        EXPECT_TRUE(loaded.PlaysResampled(3)) << c.what;
        auto step = [&](std::size_t frames) {
            Samples a(frames * 2), b(frames * 2);
            live.Mix(a, frames);
            loaded.Mix(b, frames);
            return a == b;
        };
        EXPECT_TRUE(step(1)) << c.what;
        EXPECT_TRUE(step(511)) << c.what;
        EXPECT_TRUE(step(1024)) << c.what;
        live.SetVolume(3, kSilentVolume);  // a silent slot moves on without mixing
        loaded.SetVolume(3, kSilentVolume);
        EXPECT_TRUE(step(777)) << c.what;
        live.SetVolume(3, 0);
        loaded.SetVolume(3, 0);
        live.Advance(333);
        loaded.Advance(333);
        EXPECT_TRUE(step(2000)) << c.what;
        // A position between output frames is filtered as it is mixed.
        live.SetPosition(3, 1234 * 2 * c.layout.channels);
        loaded.SetPosition(3, 1234 * 2 * c.layout.channels);
        EXPECT_TRUE(step(4096)) << c.what;
        // Three seconds: every sound ends or loops several times.
        for (int i = 0; i < 140; ++i)
            ASSERT_TRUE(step(1024)) << c.what << " block " << i;
        EXPECT_EQ(live.IsPlaying(3), loaded.IsPlaying(3)) << c.what;
        EXPECT_EQ(live.PositionBytes(3), loaded.PositionBytes(3)) << c.what;
    }
}

TEST(MixerResampling, WhatNeedsNoFilterOrDoesNotFitIsNotResampled) {
    Mixer mixer(48000);
    const Samples sound = Noise(4800, 1);
    EXPECT_TRUE(mixer.Resample({48000, 2}, sound, false).values.empty());
    EXPECT_TRUE(mixer.Resample({0, 2}, sound, false).values.empty());
    EXPECT_TRUE(mixer.Resample({22050, 3}, sound, false).values.empty());
    EXPECT_TRUE(mixer.Resample({22050, 2}, {}, false).values.empty());
    const std::size_t tooLong = Mixer::kMaxResampledBytes / sizeof(float);
    EXPECT_TRUE(mixer.Resample({44100, 1}, Samples(tooLong), false).values.empty());
}

TEST(MixerResampling, FramesThatDoNotFitTheSoundOrTheRateAreNotUsed) {
    const Samples sound = Noise(22050, 5);
    Mixer mixer(48000);
    // Frames of another sound's length.
    ResampledSound other = mixer.Resample({22050, 1}, Noise(1000, 5), false);
    mixer.Load(0, {22050, 1}, sound, &other);
    mixer.Play(0, false);
    EXPECT_FALSE(mixer.PlaysResampled(0));
    // Frames for a single play used in a loop, and a loop's frames played once.
    ResampledSound once = mixer.Resample({22050, 1}, sound, false);
    mixer.Load(1, {22050, 1}, sound, &once);
    mixer.Play(1, true);
    EXPECT_FALSE(mixer.PlaysResampled(1));
    // A new output rate, and a buffer rewritten while it plays.
    ResampledSound frames = mixer.Resample({22050, 1}, sound, false);
    mixer.Load(2, {22050, 1}, sound, &frames);
    mixer.Play(2, false);
    EXPECT_TRUE(mixer.PlaysResampled(2));
    mixer.Write(2, 0, Samples(10, 7));
    EXPECT_FALSE(mixer.PlaysResampled(2));
    ResampledSound again = mixer.Resample({22050, 1}, sound, false);
    mixer.Load(2, {22050, 1}, sound, &again);
    mixer.Play(2, false);
    mixer.SetOutputRate(44100);
    EXPECT_FALSE(mixer.PlaysResampled(2));
}

}  // namespace
}  // namespace varnok
