// The mixer: one second of 48 kHz stereo output with all eight slots playing,
// as resampled voices, effects and music (filtered as they are mixed, as
// loops are after their first pass, or resampled when they were loaded; the
// streamed music ring filtered as it is mixed or resampled as it is refilled), and
// at the output rate (no resampling), against the floor of mixing: summing eight 16-bit buffers
// with a gain and saturation. The "coreShare" counter is the share of one core that a second of
// output costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "sound/Mixer.hpp"

namespace varnok {
namespace {

constexpr std::uint32_t kOutputRate = 48000;
constexpr std::size_t kBlockFrames = 1024;  // what the SDL device asks for at a time

std::vector<std::int16_t> Noise(std::size_t samples, std::uint32_t seed) {
    std::vector<std::int16_t> values(samples);
    for (auto& value : values) {
        seed = seed * 22695477 + 1;
        value = static_cast<std::int16_t>(static_cast<int>((seed >> 16) & 0x7FFF) - 16384);
    }
    return values;
}

void ReportShareOfACore(benchmark::State& state) {
    // Seconds per iteration: each iteration is one second of output.
    state.counters["coreShare"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void MixOneSecond(benchmark::State& state, const std::array<PcmLayout, kSoundSlotCount>& layouts) {
    Mixer mixer(kOutputRate);
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
        const PcmLayout layout = layouts[static_cast<std::size_t>(slot)];
        mixer.Load(slot, layout, Noise(layout.rate * layout.channels * 3u, 17u + slot));
        mixer.SetVolume(slot, -600);
        mixer.Play(slot, true);
    }
    std::vector<std::int16_t> out(kBlockFrames * 2);
    for (auto _ : state) {
        for (std::size_t done = 0; done < kOutputRate; done += kBlockFrames) {
            mixer.Mix(out, std::min<std::size_t>(kBlockFrames, kOutputRate - done));
            benchmark::DoNotOptimize(out.data());
        }
    }
    ReportShareOfACore(state);
}

// What a scene plays: a voice, effects, streamed music and the rest.
void BM_MixEightResampledSlots(benchmark::State& state) {
    MixOneSecond(state, {{{22050, 1},
                          {22050, 1},
                          {44100, 2},
                          {44100, 2},
                          {22050, 2},
                          {32000, 2},
                          {11025, 1},
                          {44100, 1}}});
}
BENCHMARK(BM_MixEightResampledSlots)->Unit(benchmark::kMillisecond);

// The same eight sounds played once, resampled as the engine loads them
// (Mixer::Resample, not counted): the callback only sums their frames.
void BM_MixEightSlotsResampledOnLoading(benchmark::State& state) {
    const std::array<PcmLayout, kSoundSlotCount> layouts{{{22050, 1},
                                                          {22050, 1},
                                                          {44100, 2},
                                                          {44100, 2},
                                                          {22050, 2},
                                                          {32000, 2},
                                                          {11025, 1},
                                                          {44100, 1}}};
    Mixer mixer(kOutputRate);
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
        const PcmLayout layout = layouts[static_cast<std::size_t>(slot)];
        auto samples = Noise(layout.rate * layout.channels * 2u, 17u + slot);
        ResampledSound resampled = mixer.Resample(layout, samples, false);
        mixer.Load(slot, layout, std::move(samples), &resampled);
        mixer.SetVolume(slot, -600);
    }
    std::vector<std::int16_t> out(kBlockFrames * 2);
    for (auto _ : state) {
        for (int slot = 0; slot < kSoundSlotCount; ++slot) {
            mixer.SetPosition(slot, 0);
            mixer.Play(slot, false);
        }
        for (std::size_t done = 0; done < kOutputRate; done += kBlockFrames) {
            mixer.Mix(out, std::min<std::size_t>(kBlockFrames, kOutputRate - done));
            benchmark::DoNotOptimize(out.data());
        }
    }
    ReportShareOfACore(state);
}
BENCHMARK(BM_MixEightSlotsResampledOnLoading)->Unit(benchmark::kMillisecond);

// Resampling those eight sounds as they are loaded, per second of sound.
void BM_ResampleEightSoundsOnLoading(benchmark::State& state) {
    const std::array<PcmLayout, kSoundSlotCount> layouts{{{22050, 1},
                                                          {22050, 1},
                                                          {44100, 2},
                                                          {44100, 2},
                                                          {22050, 2},
                                                          {32000, 2},
                                                          {11025, 1},
                                                          {44100, 1}}};
    Mixer mixer(kOutputRate);
    std::array<std::vector<std::int16_t>, kSoundSlotCount> sounds;
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
        const PcmLayout layout = layouts[static_cast<std::size_t>(slot)];
        sounds[static_cast<std::size_t>(slot)] = Noise(layout.rate * layout.channels, 17u + slot);
    }
    for (auto _ : state)
        for (int slot = 0; slot < kSoundSlotCount; ++slot) {
            auto resampled = mixer.Resample(layouts[static_cast<std::size_t>(slot)],
                                            sounds[static_cast<std::size_t>(slot)], false);
            benchmark::DoNotOptimize(resampled.values.data());
        }
    ReportShareOfACore(state);
}
BENCHMARK(BM_ResampleEightSoundsOnLoading)->Unit(benchmark::kMillisecond);

// The scene with streamed music: seven voices and effects resampled as they
// were loaded, and in slot 3 the music ring (44,100 Hz stereo, four segments
// of one second), each segment refilled with new sound as soon as playback
// has left it, as the music stream does. "filtered_as_mixed": the ring is
// only rewritten, so its passes after the first are filtered on the device's
// thread (as before the ring was resampled as it is refilled). The other two
// resample each segment as it is written (PlanAhead, ResampleAhead, Write
// with the frames): "resampled_on_refill_callback" times the mixing alone,
// what the device's thread does; "resampled_on_refill_total" also counts the
// refills' resampling, done on the engine's thread. The refills' copying is
// timed in the first and the last. Timing starts past the ring's first pass.
void BM_MixEightSlotsWithStreamedRing(benchmark::State& state, bool resampleAhead,
                                      bool timeRefills) {
    const std::array<PcmLayout, kSoundSlotCount> layouts{{{22050, 1},
                                                          {22050, 1},
                                                          {44100, 2},
                                                          {44100, 2},
                                                          {22050, 2},
                                                          {32000, 2},
                                                          {11025, 1},
                                                          {44100, 1}}};
    constexpr int kRing = 3;
    constexpr std::size_t kSegments = 4;
    const PcmLayout ringLayout{44100, 2};
    const std::size_t segmentSamples = ringLayout.rate * ringLayout.channels;
    const std::size_t segmentBytes = segmentSamples * 2;
    Mixer mixer(kOutputRate);
    for (int slot = 0; slot < kSoundSlotCount; ++slot) {
        if (slot == kRing) continue;
        const PcmLayout layout = layouts[static_cast<std::size_t>(slot)];
        auto samples = Noise(layout.rate * layout.channels * 2u, 17u + slot);
        ResampledSound resampled = mixer.Resample(layout, samples, false);
        mixer.Load(slot, layout, std::move(samples), &resampled);
        mixer.SetVolume(slot, -600);
    }
    auto ring = Noise(segmentSamples * kSegments, 3);
    ResampledSound resampled = mixer.Resample(ringLayout, ring, true);
    mixer.Load(kRing, ringLayout, std::move(ring), &resampled);
    mixer.SetVolume(kRing, -600);
    mixer.Play(kRing, true);
    // New sound for the refills, made beforehand.
    std::array<std::vector<std::int16_t>, 6> refills;
    for (std::size_t i = 0; i < refills.size(); ++i)
        refills[i] = Noise(segmentSamples, 40u + static_cast<std::uint32_t>(i));
    std::size_t nextSegment = 0, nextRefill = 0;
    auto refill = [&] {
        const std::size_t playing =
            std::min(mixer.PositionBytes(kRing) / segmentBytes, kSegments - 1);
        while (playing != nextSegment) {
            const auto& part = refills[nextRefill++ % refills.size()];
            const std::size_t offset = nextSegment * segmentBytes;
            if (resampleAhead) {
                AheadFrames frames = mixer.ResampleAhead(mixer.PlanAhead(kRing), offset, part);
                mixer.Write(kRing, offset, part, &frames);
            } else {
                mixer.Write(kRing, offset, part);
            }
            nextSegment = (nextSegment + 1) % kSegments;
        }
    };
    std::vector<std::int16_t> out(kBlockFrames * 2);
    bool timing = false;
    auto second = [&] {
        for (int slot = 0; slot < kSoundSlotCount; ++slot) {
            if (slot == kRing) continue;
            mixer.SetPosition(slot, 0);
            mixer.Play(slot, false);
        }
        for (std::size_t done = 0; done < kOutputRate; done += kBlockFrames) {
            mixer.Mix(out, std::min<std::size_t>(kBlockFrames, kOutputRate - done));
            benchmark::DoNotOptimize(out.data());
            // Once a second at most, so pausing the clock costs nothing to
            // speak of.
            const std::size_t playing =
                std::min(mixer.PositionBytes(kRing) / segmentBytes, kSegments - 1);
            if (playing == nextSegment) continue;
            if (!timeRefills && timing) state.PauseTiming();
            refill();
            if (!timeRefills && timing) state.ResumeTiming();
        }
    };
    for (int i = 0; i < 5; ++i)
        second();
    timing = true;
    for (auto _ : state)
        second();
    ReportShareOfACore(state);
}
BENCHMARK_CAPTURE(BM_MixEightSlotsWithStreamedRing, filtered_as_mixed, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixEightSlotsWithStreamedRing, resampled_on_refill_callback, true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixEightSlotsWithStreamedRing, resampled_on_refill_total, true, true)
    ->Unit(benchmark::kMillisecond);

// Resampling one refilled segment of that ring (one second of 44,100 Hz
// stereo) as it is written, per second of output.
void BM_ResampleRingSegmentAsItIsWritten(benchmark::State& state) {
    const PcmLayout layout{44100, 2};
    const std::size_t segmentSamples = layout.rate * layout.channels;
    Mixer mixer(kOutputRate);
    mixer.Load(3, layout, Noise(segmentSamples * 4, 3));
    mixer.Play(3, true);
    mixer.SetPosition(3, segmentSamples * 2);  // playing the second segment
    const auto part = Noise(segmentSamples, 4);
    const AheadPlan plan = mixer.PlanAhead(3);
    for (auto _ : state) {
        AheadFrames frames = mixer.ResampleAhead(plan, 0, part);
        benchmark::DoNotOptimize(frames.values.data());
    }
    ReportShareOfACore(state);
}
BENCHMARK(BM_ResampleRingSegmentAsItIsWritten)->Unit(benchmark::kMillisecond);

void BM_MixEightSlotsAtTheOutputRate(benchmark::State& state) {
    std::array<PcmLayout, kSoundSlotCount> layouts;
    layouts.fill({kOutputRate, 2});
    MixOneSecond(state, layouts);
}
BENCHMARK(BM_MixEightSlotsAtTheOutputRate)->Unit(benchmark::kMillisecond);

// Reference: eight stereo buffers at the output rate summed with a gain and
// saturated, in integers, with nothing else to do.
void BM_ReferenceSumEightBuffers(benchmark::State& state) {
    std::array<std::vector<std::int16_t>, kSoundSlotCount> inputs;
    for (int slot = 0; slot < kSoundSlotCount; ++slot)
        inputs[static_cast<std::size_t>(slot)] = Noise(kOutputRate * 2u, 17u + slot);
    std::vector<std::int16_t> out(kOutputRate * 2);
    const int gain = static_cast<int>(std::lround(GainOfVolume(-600) * 65536));
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            int sum = 0;
            for (const auto& input : inputs)
                sum += input[i] * gain >> 16;
            out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
        }
        benchmark::DoNotOptimize(out.data());
    }
    ReportShareOfACore(state);
}
BENCHMARK(BM_ReferenceSumEightBuffers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok
