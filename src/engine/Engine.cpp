/*
 * Builds the engine by wiring its subsystems to one another, then runs the window's life cycle,
 * the main loop and a few resets of shared state. The constructor hands each part references to
 * its siblings and callbacks into this object, and registers the scene layers and screen modes.
 * FormCreate starts the game, RunMainLoop alternates between events and idle passes until closed_
 * is set, and Close or Terminate ends in FormDestroy. The menu and skip helpers work on shell,
 * availability and the script variables in state, which the input handlers also read.
 */
#include "engine/Engine.hpp"

#include "platform/Platform.hpp"
#include "script/commands/Commands.hpp"
#include "text/FontGlyphSource.hpp"

namespace varnok {

// Members are built in the order the class declares them, whatever the order of this list, so a
// part that uses a sibling while being built must be declared after it. The parameter paths is
// moved from early on, which is why later initializers read this->paths. The lambdas capture this
// and look up their members when called, so they may name parts declared later.
Engine::Engine(Platform& platform, Diagnostics& diagnostics, EnginePaths paths)
    : platform(platform),
      diagnostics(diagnostics),
      paths(std::move(paths)),
      scripts(archives, diagnostics),
      mainScript(state.script),
      display(platform),
      pictures(archives, diagnostics),
      scene({state, pictures, scripts, config},
            {platform, *this, display, shell, state.variables, settings}),
      effects({platform, *this, display, scene, state, shell}),
      sound({platform, archives, settings, diagnostics, state, shell}),
      music({platform, archives, settings, diagnostics, state, shell}, sound),
      glyphSource(std::make_unique<FontGlyphSource>(diagnostics)),
      textWindow({state, shell, typing, config, settings, scene, display, *this, pictures, sound},
                 *glyphSource),
      quickButtons({state, shell, config, pictures, display, scene, textWindow,
                    [this] {
                        // The condition is evaluated at each call, so it follows the current mode
                        // and stops holding as soon as a background animation runs.
                        const ScreenMode mode = state.pacing.screenMode;
                        return (mode == ScreenMode::Story || mode == ScreenMode::PageRewind) &&
                               !BackgroundAnimationRunning();
                    }}),
      message({state, shell, typing, config, settings, scene, display, *this, pictures, sound},
              textWindow, random),
      effectSet(
          {platform, *this, display, scene, state, shell, settings, pictures, scripts, config,
           random, diagnostics},
          {[this] { return textWindow.WindowArea(); },
           [this](const Surface& raw, Surface& image) { textWindow.BlendWindowOver(raw, image); },
           [this] { return textWindow.ShownAsWindow(); }, [this] { textWindow.RedrawPage(false); }},
          {archives, sound, music, diagnostics, settings},
          {this->paths.gameFolder, sound, diagnostics}),
      cursors(platform, diagnostics),
      flow(mainScript, state, random, diagnostics, *this),
      commands(commands::Table(), *this, diagnostics),
      interpreter({mainScript, state, shell, flow, commands, message, diagnostics}),
      saves({state, shell, typing, settings, config, platform, diagnostics, scene, pictures,
             textWindow, sound, music, scripts, *this},
            saveFiles),
      credits({state, shell, display, *this, scripts, pictures, scene, music, diagnostics}),
      textScroll({state, shell, display, *this, scripts, pictures, scene, music, diagnostics},
                 [this] { UpdateCommandAvailability(); }),
      story(*this),
      textScrollMode(textScroll),
      choices(*this),
      question(*this),
      banner(display, *this, textWindow),
      configScreen(*this),
      selectionTree({state, shell, scripts, pictures, display, scene, textWindow, flow, diagnostics,
                     choices.painter.highlight}),
      treeScreen(*this),
      viewer({state, shell, display, *this, scripts, pictures, scene, music, diagnostics},
             textWindow, config,
             {[this](bool enabled) { SetSaveLoadEntries(enabled); },
              [this] { UpdateCommandAvailability(); }}),
      viewerMode(*this),
      recollection({state, shell, display, *this, scripts, pictures, scene, music, diagnostics},
                   textWindow, saves.systemData.recollection),
      recollectionMode(*this),
      fontFamilies(std::make_unique<FontconfigFamilyList>()),
      backlogView(*this),
      pageHistory(*this),
      windowHidden(*this),
      panic(*this),
      menuOverlay(*this) {
    scene.layers.Add(textWindow);
    scene.layers.Add(quickButtons);
    textWindow.decorate = [this](Surface& image) { quickButtons.DecorateWindowImage(image); };
    question.quickLoad = [this] { saves.QuickLoad(); };
    scene.layers.Add(effectSet.background);
    scene.layers.Add(effectSet.emote);
    scene.layers.Add(effectSet.objects);
    scene.layers.Add(effectSet.meter);
    // Showing a background the CG viewer lists marks it seen.
    scene.backgroundShown = [this](std::string_view upperName) {
        // A name the viewer does not list yields no number and marks nothing.
        if (const auto number = viewerLists.PictureNumber(upperName))
            state.variables.cgSeen.Set(*number);
    };
    // The input handlers look up the object for state.pacing.screenMode in this table, so a mode's
    // clicks and keys go to the object registered here.
    screens.RegisterMode(ScreenMode::Story, story);
    screens.RegisterMode(ScreenMode::Credits, creditsMode);
    screens.RegisterMode(ScreenMode::ScrollRoll, textScrollMode);
    screens.RegisterMode(ScreenMode::WindowHidden, windowHidden);
    screens.RegisterMode(ScreenMode::PageRewind, pageHistory);
    screens.RegisterMode(ScreenMode::CgViewer, viewerMode);
    screens.RegisterMode(ScreenMode::Recollection, recollectionMode);
}

// lastTickMs_ is taken last, so the time spent in StartUp and in building the panel lies before
// the first tick interval.
void Engine::FormCreate() {
    shell.quitRequested = false;
    StartUp();
    if (developerMode) CreateDeveloperPanel();
    lastTickMs_ = platform.NowMs();
}

// A refused FormCloseQuery leaves everything running. closed_ is set before FormDestroy, so a
// nested or repeated call returns true without tearing down twice.
bool Engine::Close() {
    if (closed_) return true;
    if (!FormCloseQuery()) return false;
    closed_ = true;
    FormDestroy();
    return true;
}

void Engine::Terminate() {
    if (closed_) return;
    // Nothing is written here: what was saved stays as it was saved.
    shell.quitRequested = true;
    closed_ = true;
    FormDestroy();
}

void Engine::FormDestroy() {
    music.Music(0);
    if (shell.fullScreenState == 1) LeaveFullScreen();
}

// Idle work runs only when no event was pending, and closed_ is tested again because pumping may
// have closed the window. The deadline is checked between rounds, so a long round can overrun it;
// with untilMs at 5000 and the clock already at 5000, nothing is pumped at all.
void Engine::RunMainLoop(std::optional<std::uint64_t> untilMs) {
    while (!closed_) {
        if (untilMs && platform.NowMs() >= *untilMs) break;
        if (!PumpEvents() && !closed_) AppIdle();
    }
}

void Engine::UpdateCommandAvailability() {
    AvailabilityInputs inputs;
    inputs.interfaceLocked = shell.interfaceLocked;
    // A background animation greys the menus once it exists.
    inputs.saveLoadPermission = state.variables.S(SystemValue::SaveLoadPermission);
    inputs.gameInProgress = state.variables.S(SystemValue::GameInProgress);
    // A playing movie counts as a lock only in these inputs and leaves shell.interfaceLocked
    // alone, so this must be called again when the movie ends, as PBMouseDown does.
    inputs.interfaceLocked = inputs.interfaceLocked || effectSet.movie.Playing();
    inputs.backgroundAnimation = effectSet.background.Active();
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the free function.
    varnok::UpdateCommandAvailability(availability, inputs);
}

// Covers the menu entries only; the toolbar's saveButton and loadButton are separate fields and
// keep their values.
void Engine::SetSaveLoadEntries(bool enabled) {
    availability.quickLoadItem = availability.quickSaveItem = enabled;
    availability.loadItem = availability.saveItem = enabled;
}

// Leaves AutoSpeed as it is; StopSkipAndAuto clears that too.
void Engine::BreakSkip() {
    state.variables.S(SystemValue::SkipButton) = 0;
    state.variables.S(SystemValue::AutoButton) = 0;
    // The skip and auto buttons redraw here once the quick buttons exist.
    shell.skipMode = 0;
}

void Engine::StopSkipAndAuto() {
    BreakSkip();
    state.variables.S(SystemValue::AutoSpeed) = 0;
}

// With breakOnSelect at 0, skip and auto carry on through a choice.
void Engine::StopSkipAndAutoAtChoice() {
    if (settings.breakOnSelect != 0) StopSkipAndAuto();
}

void Engine::ResetSpriteMotion() {
    // Relies on ten consecutive variable slots starting at SpriteX: for i = 3, slot SpriteX + 3
    // takes spriteCentres[3]. The loop below needs the same layout from SpriteTop.
    for (int i = 0; i < 10; ++i)
        state.variables.S(static_cast<int>(SystemValue::SpriteX) + i) =
            config.spriteCentres[static_cast<std::size_t>(i)];
    for (int i = 0; i < 10; ++i)
        state.variables.S(static_cast<int>(SystemValue::SpriteTop) + i) = 0;
}

}  // namespace varnok
