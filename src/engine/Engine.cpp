#include "engine/Engine.hpp"

#include "platform/Platform.hpp"
#include "text/FontGlyphSource.hpp"

namespace varnok {

Engine::Engine(Platform& platform, Diagnostics& diagnostics, EnginePaths paths)
    : platform(platform),
      diagnostics(diagnostics),
      paths(std::move(paths)),
      interpreter(*this),
      commands(*this),
      message(*this),
      pictures(archives, diagnostics),
      scene(*this),
      transitions(*this),
      sound(*this),
      music(*this),
      glyphSource(std::make_unique<FontGlyphSource>(diagnostics)),
      textWindow(*this, *glyphSource),
      display(kScreenWidth, kScreenHeight) {}

void Engine::FormCreate() {
    shell.quitRequested = false;
    StartUp();
    lastTickMs_ = platform.NowMs();
}

bool Engine::Close() {
    if (closed_) return true;
    if (!FormCloseQuery()) return false;
    closed_ = true;
    FormDestroy();
    return true;
}

void Engine::FormDestroy() {
    music.Music(0);
    if (shell.fullScreenState == 1) LeaveFullScreen();
}

void Engine::RunMainLoop(std::optional<std::uint64_t> untilMs) {
    while (!closed_) {
        if (untilMs && platform.NowMs() >= *untilMs) break;
        if (!PumpMessages()) AppIdle();
    }
}

void Engine::UpdateCommandAvailability() {
    AvailabilityInputs inputs;
    // A movie, a yes/no question or a notice band locks the interface once
    // they exist; a background animation greys the menus.
    inputs.saveLoadPermission = variables.S(0);
    inputs.gameInProgress = variables.S(28);
    varnok::UpdateCommandAvailability(availability, inputs);
}

void Engine::BreakSkip() {
    variables.S(60) = 0;
    variables.S(61) = 0;
    // The skip and auto buttons redraw here once the quick buttons exist.
    shell.skipMode = 0;
}

void Engine::StopSkipAndAuto() {
    BreakSkip();
    variables.S(26) = 0;
}

void Engine::StopSkipAndAutoAtChoice() {
    if (settings.breakOnSelect != 0) StopSkipAndAuto();
}

void Engine::ResetSpriteMotion() {
    for (int i = 0; i < 10; ++i)
        variables.S(80 + i) = config.spriteCentres[static_cast<std::size_t>(i)];
}

}  // namespace varnok
