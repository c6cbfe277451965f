#include "app/VarnokApp.hpp"

#include <cstdio>
#include <functional>
#include <memory>

#include "app/CommandLine.hpp"
#include "app/RunOutputs.hpp"
#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "engine/Autoplay.hpp"
#include "engine/Engine.hpp"
#include "platform/DialogModel.hpp"
#include "platform/InstanceLock.hpp"
#include "platform/TerminationSignals.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/headless/InputScript.hpp"
#include "resources/SettingsStore.hpp"
#ifdef VARNOK_HAVE_SDL
#include "platform/sdl/SdlPlatform.hpp"
#include "text/FontconfigLocator.hpp"
#include "ui/views/DeveloperPanelView.hpp"
#include "ui/views/GameDialogViews.hpp"
#include "ui/views/ToolbarStripView.hpp"
#endif

namespace varnok {

namespace {

constexpr std::uint64_t kDefaultHeadlessRunMs = 600000;

int Fail(const std::string& message) {
    std::fprintf(stderr, "varnok: %s\n", message.c_str());
    return 1;
}

// `prepare` sees the engine before its window is created (the window's
// toolbar is drawn from the engine's model).
int Play(const CommandLineOptions& options, Platform& platform, Diagnostics& diagnostics,
         std::optional<std::uint64_t> runMs, const std::function<void(Engine&)>& prepare = nullptr,
         const std::function<void(Engine&)>& started = nullptr) {
    EnginePaths paths{options.gameFolder, options.saveFolder.value_or(std::filesystem::path())};
    auto engine = std::make_unique<Engine>(platform, diagnostics, paths);
    if (prepare) prepare(*engine);
    engine->startFullScreen = options.fullScreen;
    engine->developerMode = options.developer;
    engine->FormCreate();
    if (started) started(*engine);
    const std::uint64_t start = platform.NowMs();
    RunOutputs outputs(options, *engine);
    auto* headless = dynamic_cast<HeadlessPlatform*>(&platform);
    // Headless pictures show the frame the window was given last, which in
    // the middle of an effect is what the player would be looking at.
    const Surface* shown = headless ? &headless->presented : nullptr;
    if (headless && options.autoplay) {
        // Autoplay answers a dialog as a player pressing its OK button would.
        headless->dialogActor = [](DialogModel& dialog) { dialog.Accept(); };
    }
    std::optional<std::uint64_t> untilMs;
    if (headless && runMs) {
        // The virtual clock stops at every time asked for and at the run's
        // end, wherever the game is (idle, in a transition, a fade, a dialog):
        // the files show that moment, and the end ends whatever runs then.
        for (const std::uint64_t ms : options.dumpAtMs)
            headless->AddMoment(start + ms);
        for (const std::uint64_t ms : options.screenshotAtMs)
            headless->AddMoment(start + ms);
        headless->AddMoment(start + *runMs);
        headless->onMoment = [&, headless](std::uint64_t atMs) {
            outputs.WriteAt(atMs - start, shown);
            if (atMs - start != *runMs) return;
            outputs.WriteEnd(shown);
            headless->EndRun();
        };
    } else if (runMs) {
        untilMs = start + *runMs;
    }
    if (options.autoplay) {
        Autoplay autoplay(*engine, {options.autoplaySeed, options.headless});
        AutoplayEnd end = autoplay.Run(untilMs);
        if (headless && headless->RunOver()) end = AutoplayEnd::RunLimit;
        std::printf("%s\n", autoplay.Summary(end).c_str());
        std::fflush(stdout);
    } else {
        engine->RunMainLoop(untilMs);
    }
    // A game that ended before the run's end is written as it was left,
    // before the window's destruction stops the music.
    outputs.WriteEnd(shown);
    outputs.ReportMissed(platform.NowMs() - start);
    if (headless) headless->onMoment = nullptr;
    if (!engine->Closed()) engine->FormDestroy();
    // Ended by a signal: the shell's convention for it.
    if (const int signal = TerminationSignals::Received(); signal != 0) return 128 + signal;
    if (engine->gameDataMissing) return 1;
    return outputs.AllWritten() ? 0 : 1;
}

}  // namespace

int RunVarnok(const std::vector<std::string>& args) {
    std::string error;
    const auto options = ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "varnok: %s\n\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    // A second copy ends at once, saying why it cannot run.
    LockRefusal refusal;
    const auto lock = InstanceLock::Acquire("VARNOKENGINE", refusal);
    if (!lock) return Fail(refusal.message);

    // From here on SIGTERM, SIGINT and SIGHUP end the game through its main
    // loop, which writes nothing half.
    const TerminationSignals signals;
    StderrDiagnostics diagnostics;
    FileSettingsStore settings(FileSettingsStore::DefaultFolder(), diagnostics);
    // What a copy killed while writing its settings left behind.
    settings.RemoveStaleTemporaries();

    if (options->headless) {
        HeadlessPlatform platform(settings);
        // A virtual sound device: voices last their length and the dump
        // shows what plays, as in a window.
        platform.audioOutput = true;
        if (options->inputFile) {
            const auto bytes = ReadWholeFile(*options->inputFile);
            if (!bytes) return Fail(options->inputFile->string() + ": cannot read the input file");
            std::vector<TimedInput> inputs;
            const std::string_view text(reinterpret_cast<const char*>(bytes->data()),
                                        bytes->size());
            if (!ParseInputScript(text, inputs, error))
                return Fail(options->inputFile->string() + ": " + error);
            platform.Schedule(inputs);
        }
        return Play(*options, platform, diagnostics,
                    options->runMs.value_or(kDefaultHeadlessRunMs));
    }

    if (options->inputFile) return Fail("--input needs --headless");
#ifdef VARNOK_HAVE_SDL
    SdlOptions sdlOptions;
    sdlOptions.windowScale = options->windowScale;
    auto platform =
        SdlPlatform::Create(sdlOptions, settings, std::make_unique<FontconfigLocator>(), &error);
    if (!platform) {
        std::fprintf(stderr,
                     "varnok: no display to open a window on (%s).\n"
                     "To run without a window, use the headless form, for example:\n"
                     "  varnok --headless %s --run-ms 10000 --screenshot shot.png --dump-state "
                     "state.json\n",
                     error.c_str(), options->gameFolder.string().c_str());
        return 1;
    }
    platform->SetDialogViews(std::make_unique<GameDialogViews>());
    std::unique_ptr<ToolbarStripView> strip;
    SdlPlatform& window = *platform;
    const auto drawToolbar = [&](Engine& engine) {
        strip = std::make_unique<ToolbarStripView>(
            engine.toolbar, window.Fonts(), [&engine] { return engine.availability.toolbar; });
        window.SetStripPainter([&strip](SDL_Renderer& renderer, const SDL_Rect& pixels) {
            strip->Draw(renderer, pixels);
        });
    };
    // The developer panel exists once the engine has started up.
    std::unique_ptr<DeveloperPanelView> panel;
    const auto showPanel = [&](Engine& engine) {
        if (!engine.developer) return;
        panel = std::make_unique<DeveloperPanelView>(window, *engine.developer);
        window.SetEventObserver([&panel](const auto& event) { return panel->TakeEvent(event); });
        window.SetSidePanel(
            {kDeveloperClientWidth - kScreenWidth, kDeveloperClientHeight - kScreenHeight - 24},
            [&panel](SDL_Renderer& renderer) { panel->Draw(renderer); });
    };
    const int result =
        Play(*options, *platform, diagnostics, options->runMs, drawToolbar, showPanel);
    window.SetSidePanel({}, nullptr);
    window.SetEventObserver(nullptr);
    window.SetStripPainter(nullptr);
    return result;
#else
    return Fail("this build has no window support; use --headless");
#endif
}

}  // namespace varnok
