// The background animation: one idle step (the next frame shown, with the
// text window laid over it when the window is open) against its floor, one
// full-screen copy of 800 x 600.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Diagnostics.hpp"
#include "engine/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"

namespace varnok {
namespace {

const std::filesystem::path kGame = VARNOK_DEMO_GAME;

// The demo game started, a four-frame background animation stepping on every
// idle pass.
struct AnimationBench {
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings{diagnostics};
    HeadlessPlatform platform{settings};
    std::unique_ptr<Engine> engine =
        std::make_unique<Engine>(platform, diagnostics, EnginePaths{kGame, kGame});

    explicit AnimationBench(bool windowOpen) {
        engine->FormCreate();
        engine->shell.skipMode = 1;  // no fades
        engine->state.textWindowOpen = windowOpen;
        engine->effectSet.background.Command("1,A_CAPEN,A_CAPE,A_CAPEL,A_CAPE");
    }
};

void BM_BackgroundAnimationStep(benchmark::State& state) {
    AnimationBench bench(state.range(0) != 0);
    std::uint32_t counter = 0;
    for (auto _ : state)
        bench.engine->effectSet.background.Step(++counter);
    if (!bench.engine->effectSet.background.Active()) state.SkipWithError("no animation");
}
BENCHMARK(BM_BackgroundAnimationStep)->Arg(0)->Arg(1)->ArgName("window");

void BM_FullScreenCopyFloor(benchmark::State& state) {
    Surface from(800, 600), to(800, 600);
    from.Fill(40, 80, 120);
    for (auto _ : state) {
        to.CopyFrom(from);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenCopyFloor);

}  // namespace
}  // namespace varnok
