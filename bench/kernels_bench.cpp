// Full-screen frames of the two heaviest transition kernels, the crossfade and
// the masked blend, against the floor of copying the same 1,440,000 bytes:
// once through the public functions (the active set) and once for each row
// kernel set this processor has.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string_view>

#include "core/Surface.hpp"
#include "graphics/kernels/Kernels.hpp"

namespace varnok::kernels {
namespace {

// Times whole 800 x 600 frames of 3-byte pixels, with random surfaces built before the clock
// starts and one target reused for every pass. The public functions are timed as a program calls
// them and labelled with the set that was active; the WithSet variants walk the rows themselves
// through a set picked by name. The fixed seeds give every variant the same pictures, so the rates
// can be compared with each other and with the plain copy.
constexpr int kWidth = 800, kHeight = 600;
constexpr std::int64_t kFrameBytes = std::int64_t{kWidth} * kHeight * 3;
// Row kernels count in groups of 8 bytes: 800 * 3 / 8 = 300 exactly. A width whose row bytes are
// not a multiple of 8 would lose its last bytes in this division.
constexpr std::size_t kRowGroups = kWidth * 3 / 8;

Surface RandomSurface(std::uint32_t seed) {
    Surface surface(kWidth, kHeight);
    std::mt19937 random(seed);
    for (auto& b : surface.Bytes())
        b = static_cast<std::uint8_t>(random());
    return surface;
}

// Mixed mask values: one group in eight transparent, so the all-zero
// shortcut is taken now and then but most of the work is blending.
Surface MixedMask() {
    // Every 64 bytes the first 8 are cleared. A 2400-byte row holds 37.5 such steps, so with
    // unpadded rows the cleared groups shift by 32 bytes from one row to the next.
    Surface mask = RandomSurface(3);
    auto bytes = mask.Bytes();
    for (std::size_t group = 0; group + 8 <= bytes.size(); group += 64)
        std::memset(bytes.data() + group, 0, 8);
    return mask;
}

// The left half of every row transparent, as around a sprite.
Surface HalfTransparentMask() {
    // Starting from the mixed mask keeps one group in eight transparent in the right half too;
    // only the left half becomes one unbroken zero run.
    Surface mask = MixedMask();
    for (int y = 0; y < kHeight; ++y)
        std::memset(mask.Row(y), 0, mask.Stride() / 2);
    return mask;
}

// Any name other than the first two selects AVX2. The SSE2 and AVX2 getters return pointers that
// may be null, so callers test the result; the portable set is always there.
const RowKernels* SetNamed(std::string_view name) {
    if (name == "portable") return &PortableKernels();
    if (name == "sse2") return Sse2Kernels();
    return Avx2Kernels();
}

void BM_MemcpyFrame(benchmark::State& state) {
    const Surface source = RandomSurface(1);
    Surface target(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(target.Bytes().data(), source.Bytes().data(), kFrameBytes);
        // Makes the compiler assume the target is read, so the copy cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MemcpyFrame);

void BM_CrossfadeScreen(benchmark::State& state) {
    const Surface newer = RandomSurface(1), older = RandomSurface(2);
    Surface target(kWidth, kHeight);
    int w = 0;
    for (auto _ : state) {
        CrossfadeScreen(newer, older, w, target);
        // Steps the weight through 0, 16, ... 256, then 272 % 257 = 15, and so on. As 16 and 257
        // share no factor, all 257 weights come up before one repeats, and no single weight
        // decides the result.
        w = (w + 16) % 257;
        benchmark::ClobberMemory();
    }
    state.SetLabel(ActiveKernels().name);
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_CrossfadeScreen);

void BM_MaskedBlendScreen(benchmark::State& state) {
    const Surface base = RandomSurface(1), picture = RandomSurface(2), mask = MixedMask();
    Surface target(kWidth, kHeight);
    for (auto _ : state) {
        MaskedBlendScreen(base, picture, mask, target);
        benchmark::ClobberMemory();
    }
    state.SetLabel(ActiveKernels().name);
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MaskedBlendScreen);

void BM_MaskedBlendScreenHalfTransparent(benchmark::State& state) {
    const Surface base = RandomSurface(1), picture = RandomSurface(2);
    const Surface mask = HalfTransparentMask();
    Surface target(kWidth, kHeight);
    for (auto _ : state) {
        MaskedBlendScreen(base, picture, mask, target);
        benchmark::ClobberMemory();
    }
    state.SetLabel(ActiveKernels().name);
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MaskedBlendScreenHalfTransparent);

// The same frames row by row through one named set.
void BM_CrossfadeFrameWithSet(benchmark::State& state, std::string_view name) {
    const RowKernels* set = SetNamed(name);
    // The return must come before the surfaces and the loop, since the loop calls through this
    // pointer.
    if (!set) {
        state.SkipWithError("this processor lacks the instruction set");
        return;
    }
    const Surface newer = RandomSurface(1), older = RandomSurface(2);
    Surface target(kWidth, kHeight);
    int w = 0;
    for (auto _ : state) {
        // The row kernel takes the older row first, the reverse of CrossfadeScreen.
        for (int y = 0; y < kHeight; ++y)
            set->crossfade(older.Row(y), newer.Row(y), kRowGroups, w, target.Row(y));
        w = (w + 16) % 257;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK_CAPTURE(BM_CrossfadeFrameWithSet, portable, "portable");
BENCHMARK_CAPTURE(BM_CrossfadeFrameWithSet, sse2, "sse2");
BENCHMARK_CAPTURE(BM_CrossfadeFrameWithSet, avx2, "avx2");

void BM_MaskedBlendFrameWithSet(benchmark::State& state, std::string_view name) {
    const RowKernels* set = SetNamed(name);
    if (!set) {
        state.SkipWithError("this processor lacks the instruction set");
        return;
    }
    // Same seeds and mask as BM_MaskedBlendScreen, so the difference between the two is the kernel
    // set and the way the rows are driven.
    const Surface base = RandomSurface(1), picture = RandomSurface(2), mask = MixedMask();
    Surface target(kWidth, kHeight);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            set->maskedBlend(base.Row(y), picture.Row(y), kRowGroups, mask.Row(y), target.Row(y));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK_CAPTURE(BM_MaskedBlendFrameWithSet, portable, "portable");
BENCHMARK_CAPTURE(BM_MaskedBlendFrameWithSet, sse2, "sse2");
BENCHMARK_CAPTURE(BM_MaskedBlendFrameWithSet, avx2, "avx2");

}  // namespace
}  // namespace varnok::kernels
