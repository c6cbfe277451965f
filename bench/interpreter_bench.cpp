// Interpreter throughput on a loop of assignment, condition and jump lines,
// headless with nothing drawn, against the same arithmetic as a C++ loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Diagnostics.hpp"
#include "engine/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"

namespace varnok {
namespace {

constexpr int kRounds = 20000;
constexpr int kLinesPerRound = 3;  // the assignment, the condition and the jump

// The script as the interpreter holds it: NUL-separated lines.
const std::string kScript = std::string(":loop\0", 6) + "!V001=V001+1;V002=V002+V001*3%1000" +
                            '\0' + "@if (V002>500) !V003=V003+1" + '\0' + "@if (V001<" +
                            std::to_string(kRounds) + ") @go loop" + '\0';

void BM_InterpreterLoop(benchmark::State& state) {
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings(diagnostics);
    HeadlessPlatform platform(settings);
    const std::filesystem::path game = VARNOK_DEMO_GAME;
    auto engine = std::make_unique<Engine>(platform, diagnostics, EnginePaths{game, game});
    engine->FormCreate();
    engine->mainScript.Replace(
        {reinterpret_cast<const std::uint8_t*>(kScript.data()), kScript.size()});
    ScriptPosition& script = engine->state.script;
    script.size = static_cast<std::int32_t>(kScript.size());
    for (auto _ : state) {
        script.readOffset = 0;
        script.needLine = true;
        engine->state.variables.V(1) = engine->state.variables.V(2) = engine->state.variables.V(3) =
            0;
        // A false condition ends the interpreter's pass, as it ends an idle
        // pass in the game; the passes follow each other without the idle
        // sleep here.
        for (int pass = 0; engine->state.variables.V(1) < kRounds && pass < 4 * kRounds; ++pass)
            engine->interpreter.Run();
        if (engine->state.variables.V(1) != kRounds) state.SkipWithError("the loop did not finish");
    }
    state.SetItemsProcessed(state.iterations() * kRounds * kLinesPerRound);
    state.SetLabel("items = script lines");
}
BENCHMARK(BM_InterpreterLoop)->Unit(benchmark::kMillisecond);

void BM_SameArithmeticInCpp(benchmark::State& state) {
    for (auto _ : state) {
        std::int32_t v1 = 0, v2 = 0, v3 = 0;
        benchmark::DoNotOptimize(v1);
        do {
            v1 += 1;
            v2 = ((v2 + v1) * 3) % 1000;  // left to right, as scripts read it
            if (v2 > 500) v3 += 1;
            benchmark::DoNotOptimize(v2);
        } while (v1 < kRounds);
        benchmark::DoNotOptimize(v3);
    }
    state.SetItemsProcessed(state.iterations() * kRounds * kLinesPerRound);
}
BENCHMARK(BM_SameArithmeticInCpp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok
