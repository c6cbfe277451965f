// Movie playback at 800 x 600: one second of an 800 x 600 MPEG-1 movie with
// its MP2 sound, decoded and scaled into the screen surface frame by frame at
// its frame rate, the sound resampled to 48 kHz as it comes due; against the
// floor of showing frames at all, copying 25 ready frames into the screen.
// The "coreShare" counter is the share of one core that a second of playing
// costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/movie/MovieDecoder.hpp"
#include "movie-encoder/MovieEncoder.hpp"

namespace varnok {
namespace {

constexpr int kFramesPerSecond = 25;
constexpr int kAudioRate = 48000;

void ReportShareOfACore(benchmark::State& state) {
    // Each iteration is one second of playing.
    state.counters["coreShare"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A second of moving picture with detail all over, so that every block
// changes: a drifting colour field with a bright disc crossing it.
const std::vector<std::uint8_t>& OneSecondMovie() {
    static const std::vector<std::uint8_t> movie = [] {
        MovieRecipe recipe;
        recipe.width = 800;
        recipe.height = 600;
        recipe.framesPerSecond = kFramesPerSecond;
        recipe.frameCount = kFramesPerSecond;
        recipe.bitRate = 4000000;
        recipe.drawFrame = [](int index, Surface& frame) {
            for (int y = 0; y < frame.Height(); ++y) {
                std::uint8_t* row = frame.Row(y);
                for (int x = 0; x < frame.Width(); ++x) {
                    const int dx = x - 100 - 24 * index, dy = y - 300;
                    const bool disc = dx * dx + dy * dy < 90 * 90;
                    row[3 * x] = static_cast<std::uint8_t>(disc ? 250 : (x + 5 * index) & 0xFF);
                    row[3 * x + 1] = static_cast<std::uint8_t>(disc ? 240 : (y + x / 3) & 0xFF);
                    row[3 * x + 2] = static_cast<std::uint8_t>(
                        disc ? 200 : 128 + 100 * std::sin((x + y + 7 * index) * 0.02));
                }
            }
        };
        recipe.sound = {2, 44100, {}};
        for (int i = 0; i < 44100; ++i) {
            const auto v = static_cast<std::int16_t>(9000 * std::sin(i * 0.0627));
            recipe.sound.samples.insert(recipe.sound.samples.end(), {v, v});
        }
        return EncodeMovie(recipe, nullptr).value_or(std::vector<std::uint8_t>{});
    }();
    return movie;
}

void BM_PlayOneSecondOfMovie(benchmark::State& state) {
    if (OneSecondMovie().empty()) return state.SkipWithError("the movie could not be encoded");
    Surface screen(800, 600);
    std::vector<std::int16_t> sound(2 * kAudioRate / kFramesPerSecond);
    for (auto _ : state) {
        auto movie = MovieDecoder::OpenMemory(OneSecondMovie(), "bench.mpg", kAudioRate, nullptr);
        if (!movie) return state.SkipWithError("the movie does not open");
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            const std::int64_t t = frame * 1000 / kFramesPerSecond;
            benchmark::DoNotOptimize(movie->ShowFrameAt(t + 20, screen));
            benchmark::DoNotOptimize(movie->ReadAudio(sound));
        }
        benchmark::DoNotOptimize(screen.Bytes().data());
    }
    ReportShareOfACore(state);
}
BENCHMARK(BM_PlayOneSecondOfMovie)->Unit(benchmark::kMillisecond);

void BM_CopyOneSecondOfFrames(benchmark::State& state) {
    std::vector<Surface> frames(kFramesPerSecond, Surface(800, 600));
    for (int i = 0; i < kFramesPerSecond; ++i)
        frames[static_cast<std::size_t>(i)].Fill(static_cast<std::uint8_t>(i), 80, 160);
    Surface screen(800, 600);
    for (auto _ : state) {
        for (const Surface& frame : frames) {
            std::memcpy(screen.Bytes().data(), frame.Bytes().data(), frame.ByteSize());
            benchmark::DoNotOptimize(screen.Bytes().data());
        }
    }
    ReportShareOfACore(state);
}
BENCHMARK(BM_CopyOneSecondOfFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok
