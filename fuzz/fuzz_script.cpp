// Runs arbitrary bytes as the main script on the headless engine for a few
// seconds of its virtual clock, with clicks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "engine/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"
#include "support/BoundedPlatform.hpp"

namespace {

// A script can run for hours of virtual time (an end roll at one step a
// millisecond, long waits, loops). Each run stops, as if the process were
// told to end, after this much virtual time, this many frames (drawing an
// end-roll frame takes milliseconds) or this many calls into the platform,
// so that no input can make a run slow.
constexpr varnok::fuzz::RunBudget kBudget{
    .virtualMs = 6000, .presents = 20, .platformCalls = 200'000};
constexpr int kIdlePasses = 300;
constexpr int kPassesPerClick = 10;
// A loop without a wait runs the interpreter's whole allowance of lines in
// every idle pass; after this many passes in a row that leave the script
// wanting its next line with nothing to wait for, the run has seen it.
constexpr int kMostPassesWithoutWait = 3;
// Scripts longer than this are no different, only slower to mutate.
constexpr std::size_t kMaxInputBytes = 16 << 10;

// Whether the interpreter left the pass with the next line wanted and
// nothing holding it back: no wait, no sleep, no typing, a story screen and
// a script not yet at its end.
bool LeftWithoutWait(const varnok::Engine& engine) {
    const varnok::GameState& state = engine.state;
    return state.pacing.interpreterEnabled && state.pacing.waitKind == varnok::WaitKind::None &&
           state.pacing.waitTicks == 0 && state.pacing.screenMode == varnok::ScreenMode::Story &&
           state.script.needLine && state.script.readOffset < state.script.size &&
           engine.shell.sleepCounter == 0 && engine.shell.systemMenuMode == 0 &&
           engine.shell.backlogOpen == 0;
}

}  // namespace

// Story text is typed without a font: rasterising the cached glyphs costs
// far more than everything else a run does and depends on nothing in the
// input, and an empty font configuration leaves the text blank. Every run of
// the target writes the same file, so it is never removed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path noFonts =
        std::filesystem::temp_directory_path() / "varnok-fuzz-no-fonts.conf";
    if (varnok::WriteFileAtomically(noFonts, "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n")
            .empty())
        setenv("FONTCONFIG_FILE", noFonts.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnok;
    if (size > kMaxInputBytes) return 0;
    static CollectingDiagnostics diagnostics;
    diagnostics.messages.clear();
    MemorySettingsStore settings(diagnostics);
    HeadlessPlatform headless(settings);
    fuzz::BoundedPlatform platform(headless, kBudget);
    auto engine = std::make_unique<Engine>(platform, diagnostics,
                                           EnginePaths{"/nonexistent", "/nonexistent"});
    ScriptPosition& position = engine->state.script;
    position.size = static_cast<std::int32_t>(std::min(size, kScriptBufferSize));
    engine->mainScript.Replace({data, static_cast<std::size_t>(position.size)});
    position.currentName.Assign("main");
    engine->state.pacing.interpreterEnabled = true;
    int passesWithoutWait = 0;
    for (int pass = 0; pass < kIdlePasses && !engine->Closed() && !platform.Spent() &&
                       passesWithoutWait < kMostPassesWithoutWait;
         ++pass) {
        if (pass % kPassesPerClick == kPassesPerClick - 1) engine->PBMouseDown(0, 400, 300);
        engine->AppIdle();
        engine->PumpMessages();
        passesWithoutWait = LeftWithoutWait(*engine) ? passesWithoutWait + 1 : 0;
    }
    return 0;
}
