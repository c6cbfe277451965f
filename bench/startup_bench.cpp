// Start-up of the demo game to its first idle pass, headless, against the
// floor of only opening and reading the same archive files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "engine/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"

namespace varnok {
namespace {

const std::filesystem::path kGame = VARNOK_DEMO_GAME;

void BM_StartUpToFirstIdlePass(benchmark::State& state) {
    CollectingDiagnostics diagnostics;
    for (auto _ : state) {
        MemorySettingsStore settings(diagnostics);
        HeadlessPlatform platform(settings);
        auto engine = std::make_unique<Engine>(platform, diagnostics, EnginePaths{kGame, kGame});
        engine->FormCreate();
        engine->AppIdle();  // the first idle pass starts the game
        benchmark::DoNotOptimize(engine->mainScript.size);
    }
}
BENCHMARK(BM_StartUpToFirstIdlePass);

void BM_ReadArchiveFilesFloor(benchmark::State& state) {
    std::vector<std::filesystem::path> archives;
    for (const auto& entry : std::filesystem::directory_iterator(kGame))
        if (entry.path().extension() == ".vnk") archives.push_back(entry.path());
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& archive : archives) {
            auto data = ReadWholeFile(archive);
            bytes += data ? data->size() : 0;
            benchmark::DoNotOptimize(data);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadArchiveFilesFloor);

}  // namespace
}  // namespace varnok
