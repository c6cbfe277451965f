// Animation frames: one 800 x 600 key frame decoded from its entry as the
// player does it, against the JPEG library decoding the same JPEG alone.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/JpegEncoder.hpp"

namespace varnok {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A frame of a moving scene: a soft gradient with a bright disc and noise.
Surface MakeFrame() {
    Surface frame(kWidth, kHeight);
    std::uint32_t seed = 777;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 22695477 + 1;
            const int noise = static_cast<int>((seed >> 16) % 7) - 3;
            const double disc = std::hypot(x - 300.0, y - 280.0);
            const int glow = disc < 120 ? static_cast<int>(120 - disc) : 0;
            std::uint8_t* p = frame.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(std::clamp(90 + y / 5 + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(40 + x / 8 + glow + noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(30 + glow * 2 + noise, 0, 255));
        }
    return frame;
}

// An entry of one key frame and one partial frame, and its key frame's JPEG.
struct Fixture {
    Fixture() {
        AnimationSource source;
        source.periodMs = 33;
        source.width = kWidth;
        source.height = kHeight;
        jpeg = EncodeJpegPicture(MakeFrame(), 90, nullptr);
        source.frames.push_back({AnimationFrameKind::Key, 0, 0, jpeg});
        source.frames.push_back({AnimationFrameKind::Partial, 100, 100, jpeg});
        entry = EncodeAnimationEntry(source, nullptr).value_or(std::vector<std::uint8_t>{});
    }
    std::vector<std::uint8_t> jpeg;
    std::vector<std::uint8_t> entry;
};

const Fixture& Data() {
    static const Fixture fixture;
    return fixture;
}

void BM_DecodeAnimationFrame(benchmark::State& state) {
    const Fixture& data = Data();
    JpegDecoder decoder;
    Surface frame;
    std::string error;
    for (auto _ : state) {
        // The tables are read for every frame here, as a player that keeps
        // only the archive open would.
        const auto animation = ReadAnimationEntry(data.entry, &error);
        if (!animation || !DecodeAnimationFrame(data.entry, *animation, 0, decoder, frame, &error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(frame.Row(0));
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
    state.counters["jpeg_bytes"] = static_cast<double>(data.jpeg.size());
}
BENCHMARK(BM_DecodeAnimationFrame)->Unit(benchmark::kMillisecond);

void BM_TjDecompressFrameReference(benchmark::State& state) {
    const Fixture& data = Data();
    tjhandle handle = tjInitDecompress();
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 3);
    for (auto _ : state) {
        if (tjDecompress2(handle, data.jpeg.data(), data.jpeg.size(), pixels.data(), kWidth,
                          kWidth * 3, kHeight, TJPF_BGR, 0) != 0)
            state.SkipWithError("tjDecompress2 failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(handle);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
}
BENCHMARK(BM_TjDecompressFrameReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok
