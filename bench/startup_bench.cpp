// Start-up of the demo game to its first idle pass, headless, against the
// floor of only opening and reading the same archive files.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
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
        benchmark::DoNotOptimize(engine->state.script.size);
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

// Runs a program to its end and fails the benchmark when it fails.
void RunProcess(benchmark::State& state, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        state.SkipWithError("cannot start the process");
        return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the process failed");
}

// The whole program: process start, lock, settings, archives, configuration
// and the first idle pass, which loads "main". Its settings and lock go to a
// folder of the benchmark's own.
void RunProgram(benchmark::State& state) {
    static const bool homeSet = [] {
        const auto home = std::filesystem::temp_directory_path() / "varnok-bench-home";
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        return true;
    }();
    (void)homeSet;
    RunProcess(state, {VARNOK_VARNOK_BINARY, "--headless", kGame.string(), "--run-ms", "1"});
}

void RunFloor(benchmark::State& state) {
    RunProcess(state, {VARNOK_FLOOR_BINARY, kGame.string()});
}

void BM_ProcessStartUpToFirstIdlePass(benchmark::State& state) {
    for (auto _ : state)
        RunProgram(state);
}
// Timed on the wall clock: the parent only waits, so its CPU time says nothing.
BENCHMARK(BM_ProcessStartUpToFirstIdlePass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessReadArchiveFilesFloor(benchmark::State& state) {
    for (auto _ : state)
        RunFloor(state);
}
BENCHMARK(BM_ProcessReadArchiveFilesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two above in turn, floor then program in each iteration, so that the
// ratio holds while a shared machine's speed drifts: "ratio" is the program's
// total time over the floor's.
void BM_ProcessStartUpOverFloor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration floor{}, program{};
    for (auto _ : state) {
        const auto start = Clock::now();
        RunFloor(state);
        const auto between = Clock::now();
        RunProgram(state);
        floor += between - start;
        program += Clock::now() - between;
    }
    const auto ms = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["floor_ms"] = ms(floor);
    state.counters["startup_ms"] = ms(program);
    state.counters["ratio"] = ms(program) / ms(floor);
}
BENCHMARK(BM_ProcessStartUpOverFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace varnok
