// Plays a game without a player for a long stretch of virtual time, route
// after route in one engine, and prints the resident memory at each virtual
// minute: what a long session does to memory, and (in a sanitizer build)
// whether anything leaks by the end.
//
//   varnok_soak [GAME_DIR] [--minutes N] [--routes N]
//
// Each route is an autoplay with the next seed (0 .. routes - 1, then again);
// when the main script runs out the game returns to its title and a new game
// starts from "main", as a player would begin the next route. The verdict compares the resident
// memory of the last minute with that of the first.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Diagnostics.hpp"
#include "engine/Autoplay.hpp"
#include "engine/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"

namespace {

constexpr std::uint64_t kMinuteMs = 60 * 1000;
// Growth past the first minute that still counts as flat: allocator noise
// and caches that fill once (glyphs, decoded sounds) stay under it.
constexpr long kFlatGrowthKb = 2048;

// The address sanitizer holds freed memory back for a while and has its own
// allocator: there the run checks for leaks (at exit), not the memory's size.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedMemory = true;
#else
constexpr bool kSanitizedMemory = false;
#endif

long HeapInUseKb() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct SoakOptions {
    std::filesystem::path game = VARNOK_DEMO_GAME;
    int minutes = 60;
    int routes = 6;
};

bool ParseOptions(int argc, char** argv, SoakOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--minutes" || arg == "--routes") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value <= 0) return false;
            (arg == "--minutes" ? options.minutes : options.routes) = value;
        } else if (!arg.empty() && arg[0] != '-') {
            options.game = arg;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace varnok;
    SoakOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: varnok_soak [GAME_DIR] [--minutes N] [--routes N]\n");
        return 2;
    }
    // Saves and system data go to a folder of the soak's own.
    std::string savesTemplate =
        (std::filesystem::temp_directory_path() / "varnok-soak-XXXXXX").string();
    if (!mkdtemp(savesTemplate.data())) {
        std::perror("varnok_soak: a folder for the saves");
        return 1;
    }
    const std::filesystem::path saves = savesTemplate;
    CollectingDiagnostics diagnostics;
    MemorySettingsStore settings(diagnostics);
    HeadlessPlatform platform(settings);
    platform.audioOutput = true;
    platform.dialogActor = [](DialogModel& dialog) { dialog.Accept(); };
    auto engine = std::make_unique<Engine>(platform, diagnostics, EnginePaths{options.game, saves});
    engine->FormCreate();

    int route = 0, routesPlayed = 0;
    auto autoplay = std::make_unique<Autoplay>(*engine, AutoplayOptions{0, true});
    std::vector<long> residentByMinute;
    int warmMinute = 0;  // the first minute by which every route had ended once
    std::printf("minute  resident KB  heap in use KB  routes ended\n");
    for (int minute = 1; minute <= options.minutes && !engine->Closed(); ++minute) {
        const std::uint64_t until = static_cast<std::uint64_t>(minute) * kMinuteMs;
        while (!engine->Closed() && engine->NowMs() < until) {
            if (autoplay->Run(until) != AutoplayEnd::ScriptEnded) continue;
            routesPlayed += 1;
            route = (route + 1) % options.routes;
            // Back to the title, then a new game from its start, as a player
            // would begin the next route.
            engine->ReturnToTitle();
            engine->state.script.currentName.Assign("main");
            if (!engine->LoadMainScript("main")) break;
            autoplay = std::make_unique<Autoplay>(
                *engine, AutoplayOptions{static_cast<std::uint64_t>(route), true});
        }
        residentByMinute.push_back(ResidentKb());
        if (warmMinute == 0 && routesPlayed >= options.routes) warmMinute = minute;
        std::printf("%6d  %11ld  %14ld  %12d\n", minute, residentByMinute.back(), HeapInUseKb(),
                    routesPlayed);
        std::fflush(stdout);
    }
    if (engine->Closed()) {
        std::printf("the game closed itself at %llu ms\n",
                    static_cast<unsigned long long>(engine->NowMs()));
        return 1;
    }
    engine->FormDestroy();
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    std::printf("after the first minute: %+ld KB; %d routes in %d minutes\n",
                residentByMinute.back() - residentByMinute.front(), routesPlayed, options.minutes);
    if (warmMinute == 0 || warmMinute == options.minutes) {
        std::printf("too short a run to play every route once and go on\n");
        return 1;
    }
    if (kSanitizedMemory) {
        std::printf("memory sizes are the sanitizer's; leaks are reported as the program ends\n");
        return 0;
    }
    const long growth =
        residentByMinute.back() - residentByMinute[static_cast<std::size_t>(warmMinute - 1)];
    std::printf("after every route had been played once (minute %d): %+ld KB (%s)\n", warmMinute,
                growth, growth <= kFlatGrowthKb ? "flat" : "GROWING");
    std::printf("warnings: %zu\n", diagnostics.messages.size());
    return growth <= kFlatGrowthKb ? 0 : 1;
}
