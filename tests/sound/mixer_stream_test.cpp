#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kSlot = 3;
constexpr int kSegments = 4;

// Two mixers stream the same ring of four segments, each refilled with new
// sound as soon as playback has left it: one rewrites its buffer only (its
// later passes are filtered as they are mixed), the other also gives the
// mixer the frames resampled for each rewritten segment.
struct TwoRings {
    PcmLayout layout;
    std::size_t segmentFrames;
    Mixer live{48000}, ahead{48000};
    int ring = 0;
    std::uint32_t seed = 1;
    std::size_t aheadFramesPlayed = 0, framesMixed = 0;

    TwoRings(PcmLayout l, std::size_t frames) : layout(l), segmentFrames(frames) { Start(); }

    std::size_t SegmentBytes() const { return segmentFrames * 2u * layout.channels; }

    void Start() {
        const Samples first = Noise(segmentFrames * layout.channels * kSegments, seed++);
        // As the sound slots start it: resampled on loading, then looping.
        ResampledSound resampled = ahead.Resample(layout, first, true);
        live.Load(kSlot, layout, first);
        ahead.Load(kSlot, layout, first, &resampled);
        for (Mixer* mixer : {&live, &ahead}) {
            mixer->SetVolume(kSlot, -200);
            mixer->Play(kSlot, true);
        }
        ring = 0;
    }

    void Refill() {
        const int playing = static_cast<int>(
            std::min<std::size_t>(live.PositionBytes(kSlot) / SegmentBytes(), kSegments - 1));
        while (playing != ring) {
            const Samples part = Noise(segmentFrames * layout.channels, seed++);
            const std::size_t offset = static_cast<std::size_t>(ring) * SegmentBytes();
            live.Write(kSlot, offset, part);
            const AheadPlan plan = ahead.PlanAhead(kSlot);
            AheadFrames frames = ahead.ResampleAhead(plan, offset, part);
            EXPECT_GT(frames.frames, 0u);
            ahead.Write(kSlot, offset, part, &frames);
            ring = (ring + 1) % kSegments;
        }
    }

    // Mixes `frames` frames from both, one at a time when `singly`; true
    // when every sample is the same.
    bool Mix(std::size_t frames, bool singly = false) {
        Samples a(frames * 2), b(frames * 2);
        if (singly) {
            for (std::size_t f = 0; f < frames; ++f) {
                aheadFramesPlayed += ahead.PlaysResampled(kSlot) ? 1 : 0;
                live.Mix(std::span(a).subspan(f * 2, 2), 1);
                ahead.Mix(std::span(b).subspan(f * 2, 2), 1);
            }
        } else {
            aheadFramesPlayed += ahead.PlaysResampled(kSlot) ? frames : 0;
            live.Mix(a, frames);
            ahead.Mix(b, frames);
        }
        framesMixed += frames;
        return a == b && live.PositionBytes(kSlot) == ahead.PositionBytes(kSlot);
    }

    // Plays `seconds` of output, frame by frame within 40 source frames of
    // every segment boundary (the loop point among them), in blocks of
    // varied length elsewhere, refilling between blocks.
    void Play(double seconds) {
        const auto total = static_cast<std::size_t>(seconds * 48000);
        const std::size_t lengths[] = {1024, 333, 1, 512, 97, 2048, 7};
        std::size_t done = 0, next = 0;
        while (done < total) {
            const std::size_t at =
                live.PositionBytes(kSlot) / (2u * layout.channels) % segmentFrames;
            const bool nearBoundary = at < 40 || at + 40 > segmentFrames;
            std::size_t frames = lengths[next++ % std::size(lengths)];
            if (!nearBoundary) {
                // Stop short of the next boundary's neighbourhood.
                const std::size_t before = segmentFrames - 40 - at;
                frames = std::clamp<std::size_t>(before * 48000 / layout.rate, 1, frames);
            }
            frames = std::min(frames, total - done);
            ASSERT_TRUE(Mix(frames, nearBoundary)) << "after output frame " << framesMixed;
            done += frames;
            Refill();
        }
    }
};

struct StreamCase {
    const char* what;
    PcmLayout layout;
    std::size_t segmentFrames;
};

const StreamCase kCases[] = {
    {"22050 stereo", {22050, 2}, 22050 / 4}, {"44100 stereo", {44100, 2}, 44100 / 4},
    {"32000 mono", {32000, 1}, 8000},        {"88200 mono, downsampled", {88200, 1}, 88200 / 4},
    {"1000 mono", {1000, 1}, 1000},
};

// Several refills and passes over the loop point, compared to the bit,
// frame by frame at every segment boundary; after the first pass nearly
// every frame is copied from frames resampled beforehand.
TEST(MixerStreaming, SegmentsResampledAsTheyAreRewrittenMixToTheSameBits) {
    for (const StreamCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TwoRings rings(c.layout, c.segmentFrames);
        const double pass = 4.0 * static_cast<double>(c.segmentFrames) / c.layout.rate;
        // The first pass plays what was resampled on loading, as far as the
        // refills leave it right, then the refilled segments' frames.
        rings.Play(pass * 1.25);
        EXPECT_GT(rings.aheadFramesPlayed, rings.framesMixed * 9 / 10);
        rings.aheadFramesPlayed = rings.framesMixed = 0;
        rings.Play(pass * 2.5);
        EXPECT_GT(rings.aheadFramesPlayed, rings.framesMixed * 9 / 10);
    }
}

// A position set anywhere (a seek) and the ring started again from new sound
// (a restart) go on to the same bits, and the frames resampled ahead come
// back into use.
TEST(MixerStreaming, ASeekAndARestartKeepTheSameBits) {
    for (const StreamCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TwoRings rings(c.layout, c.segmentFrames);
        const double pass = 4.0 * static_cast<double>(c.segmentFrames) / c.layout.rate;
        rings.Play(pass * 1.25);
        const std::size_t seekTo = (c.segmentFrames * 5 / 2 + 3) * 2 * c.layout.channels;
        rings.live.SetPosition(kSlot, seekTo);
        rings.ahead.SetPosition(kSlot, seekTo);
        rings.Play(pass);
        rings.Start();
        rings.Play(pass * 1.25);
        rings.aheadFramesPlayed = rings.framesMixed = 0;
        rings.Play(pass * 0.75);
        EXPECT_GT(rings.aheadFramesPlayed, rings.framesMixed * 9 / 10);
    }
}

// Rewrites of a looping slot of any length anywhere (on or off whole frames, over the play
// position, several before the position moves), jumps and blocks of any
// length, drawn at random: the two mixers stay the same to the bit.
TEST(MixerStreaming, RandomRewritesAndJumpsKeepTheSameBits) {
    const PcmLayout layouts[] = {{22050, 2}, {32000, 1}, {88200, 1}, {11025, 1}};
    std::uint32_t random = 99;
    auto next = [&](std::uint32_t below) {
        random = random * 1103515245u + 12345u;
        return (random >> 8) % below;
    };
    for (const PcmLayout& layout : layouts) {
        SCOPED_TRACE(layout.rate);
        const std::size_t frames = 2000 + next(6000);
        const Samples sound = Noise(frames * layout.channels, next(1000));
        Mixer live(48000), ahead(48000);
        const bool loop = true;
        ResampledSound resampled = ahead.Resample(layout, sound, loop);
        live.Load(kSlot, layout, sound);
        ahead.Load(kSlot, layout, sound, &resampled);
        live.Play(kSlot, loop);
        ahead.Play(kSlot, loop);
        int fromAhead = 0;
        for (int op = 0; op < 200; ++op) {
            const std::uint32_t what = next(20);
            if (what < 3) {
                const std::size_t length = 1 + next(static_cast<std::uint32_t>(frames / 2));
                const Samples part = Noise(length * layout.channels, next(1000));
                std::size_t offset =
                    next(static_cast<std::uint32_t>(frames)) * 2u * layout.channels;
                if (what == 0) offset += 2;  // off whole frames
                live.Write(kSlot, offset, part);
                AheadFrames made = ahead.ResampleAhead(ahead.PlanAhead(kSlot), offset, part);
                ahead.Write(kSlot, offset, part, &made);
            } else if (what == 3) {
                const std::size_t offset = next(static_cast<std::uint32_t>(frames)) * 2u;
                live.SetPosition(kSlot, offset);
                ahead.SetPosition(kSlot, offset);
                live.Play(kSlot, loop);
                ahead.Play(kSlot, loop);
            } else {
                const std::size_t length = 1 + next(what < 12 ? 2000 : 40);
                Samples a(length * 2), b(length * 2);
                fromAhead += ahead.PlaysResampled(kSlot) ? 1 : 0;
                live.Mix(a, length);
                ahead.Mix(b, length);
                ASSERT_EQ(a, b) << "operation " << op;
            }
        }
        EXPECT_GT(fromAhead, 3);  // both ways of mixing are compared
    }
}

// Frames are used only for the samples, sound and rate they were made for.
TEST(MixerStreaming, FramesThatDoNotFitTheSlotAreNotUsed) {
    const PcmLayout layout{22050, 1};
    const Samples ring = Noise(8000, 3);
    const Samples part = Noise(2000, 4);
    Mixer mixer(48000);
    mixer.Load(kSlot, layout, ring);
    mixer.Play(kSlot, true);
    const AheadPlan plan = mixer.PlanAhead(kSlot);
    // Off whole frames, too short, and for a slot that needs no filter.
    EXPECT_EQ(mixer.ResampleAhead(plan, 1, part).frames, 0u);
    EXPECT_EQ(mixer.ResampleAhead(plan, 0, Samples(32)).frames, 0u);
    Mixer direct(48000);
    direct.Load(kSlot, {48000, 1}, ring);
    EXPECT_FALSE(direct.PlanAhead(kSlot).valid);

    auto playsAheadAt = [&](std::size_t sourceFrame) {
        mixer.SetPosition(kSlot, 0);
        mixer.Advance(static_cast<std::size_t>(sourceFrame * 48000 / layout.rate));
        return mixer.PlaysResampled(kSlot);
    };
    AheadFrames frames = mixer.ResampleAhead(plan, 4000, part);
    ASSERT_GT(frames.frames, 0u);
    mixer.Write(kSlot, 4000, part, &frames);
    EXPECT_TRUE(playsAheadAt(3000));
    EXPECT_FALSE(playsAheadAt(1000));
    // Another write over part of them drops them.
    mixer.Write(kSlot, 5000, Samples(10, 1));
    EXPECT_FALSE(playsAheadAt(3000));
    // Frames for another sound (the slot loaded since) or another rate.
    AheadFrames stale = mixer.ResampleAhead(plan, 4000, part);
    mixer.Load(kSlot, layout, ring);
    mixer.Play(kSlot, true);
    mixer.Write(kSlot, 4000, part, &stale);
    EXPECT_FALSE(playsAheadAt(3000));
    mixer.SetPosition(kSlot, 0);
    AheadFrames fresh = mixer.ResampleAhead(mixer.PlanAhead(kSlot), 4000, part);
    mixer.Write(kSlot, 4000, part, &fresh);
    EXPECT_TRUE(playsAheadAt(3000));
    mixer.SetOutputRate(44100);
    EXPECT_FALSE(playsAheadAt(3000));
}

}  // namespace
}  // namespace varnok
