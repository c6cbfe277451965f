// The mixer: one second of 48 kHz stereo output with all eight slots playing,
// as resampled voices, effects and music (filtered as they are mixed, as
// loops are after their first pass, or resampled when they were loaded), and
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
