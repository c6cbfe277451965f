/*
 * Shakes the window and plays the named step lists of the "effect" script. PlayEffect loads and
 * parses the script, warns of its problems and passes the steps found to PlaySteps. Both Shake and
 * PlaySteps move the window through a WindowMover, keep time with a FrameClock, and finish by
 * restoring the window and dropping clicks made meanwhile. PlaySteps leaves the scene's screen
 * unchanged and uses previousScreen and effectWork as scratch space.
 */
#include "graphics/effects/WindowEffects.hpp"

#include <algorithm>
#include <string>

#include "core/Diagnostics.hpp"
#include "core/Random.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/Scene.hpp"
#include "graphics/effects/WindowMover.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "resources/ScriptLoader.hpp"
#include "state/ShellState.hpp"

namespace varnok {

// Gives the window offset for strength p. As p falls by 2 per frame its bit 1 flips, so types 0
// and 1 swing from side to side: p = 10, 8, 6 gives +10, -8, +6.
Point ShakeOffset(int type, int p, int random) {
    const int sign = (p & 2) ? 1 : -1;
    switch (type) {
        case 0:
            return {0, sign * p};
        case 1:
            return {sign * p, 0};
        case 2: {
            static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
            static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
            // The second modulo brings negative random numbers into 0 to 7: -3 becomes 5, the
            // direction down and to the left.
            const int r = ((random % 8) + 8) % 8;
            return {kDx[r] * p, kDy[r] * p};
        }
        default:
            return {};
    }
}

void WindowEffects::Shake(int type, int amplitude, int periodMs) {
    BlockingScope scope(parts_.host, "shake");
    EffectBusy busy(parts_.shell.engineBusy, parts_.shell.effectRunning);
    WindowMover mover(parts_.platform, parts_.display, parts_.scene.screen,
                      parts_.shell.fullScreenState == 1);
    FrameClock clock(parts_.host);
    clock.Start();
    for (int p = amplitude; p > 0 && !parts_.host.Closed();) {
        // A random number is drawn for type 2 alone, so the other shakes do not advance the
        // generator.
        const Point offset = ShakeOffset(type, p, type == 2 ? parts_.random.Next() : 0);
        if (type >= 0 && type <= 2) mover.MoveBy(offset.x, offset.y);
        // An amplitude of 20 lasts ten frames on time; a late frame takes off more, so the shake
        // keeps its length. An unknown type waits this time without moving.
        p -= 2 * clock.WaitNextFrame(periodMs);
    }
    mover.Restore();
    // The shake runs to its end; a click during it asks nothing of what follows.
    parts_.shell.skipRequest = 0;
}

void WindowEffects::PlayEffect(std::string_view name) {
    // Without the script data the effect is left out silently.
    if (!parts_.scripts.LoadData("effect")) return;
    const EffectScript script = ParseEffectScript(parts_.scripts.data.Bytes());
    // Each problem once a run: the same script is read at every effect.
    for (const EffectScriptProblem& problem : script.problems) {
        std::string message =
            "effect script line " + std::to_string(problem.line) + ": " + problem.message;
        if (std::find(reportedProblems_.begin(), reportedProblems_.end(), message) !=
            reportedProblems_.end())
            continue;
        parts_.diagnostics.Warning(message);
        reportedProblems_.push_back(std::move(message));
    }
    // Problems in the script do not stop the effect from playing, and an unknown name does
    // nothing. The steps belong to the local script, which outlives this call.
    if (const auto* steps = script.Find(name)) PlaySteps(*steps);
}

void WindowEffects::PlaySteps(const std::vector<EffectStep>& steps) {
    BlockingScope scope(parts_.host, "effect");
    EffectBusy busy(parts_.shell.engineBusy, parts_.shell.effectRunning);
    Scene& scene = parts_.scene;
    Display& display = parts_.display;
    WindowMover mover(parts_.platform, display, scene.screen, parts_.shell.fullScreenState == 1);
    FrameClock clock(parts_.host);
    // The negative is computed once and reused by later Negative steps. It stays valid until a
    // Tint step overwrites the work surface.
    bool negativeReady = false;  // the negative of the screen waits in the work surface
    clock.Start();
    for (const EffectStep& step : steps) {
        if (parts_.host.Closed()) break;
        switch (step.type) {
            case EffectStepType::MoveWindow:
                mover.MoveBy(step.dx, step.dy);
                break;
            case EffectStepType::ShowScreen:
                display.ShowAll(scene.screen);
                break;
            case EffectStepType::Fill:
                display.ShowSolid(step.blue, step.green, step.red);
                break;
            case EffectStepType::Tint:
                // The colour goes into previousScreen to be mixed with the screen by the step's
                // level, and the result lands in effectWork.
                scene.previousScreen.Fill(step.blue, step.green, step.red);
                scene.effectWork.Fill(step.blue, step.green, step.red);
                kernels::CrossfadeScreen(scene.previousScreen, scene.screen, step.level,
                                         scene.effectWork);
                display.ShowAll(scene.effectWork);
                negativeReady = false;
                break;
            case EffectStepType::Negative:
                if (!negativeReady) {
                    const auto from = scene.screen.Bytes();
                    auto to = scene.effectWork.Bytes();
                    // Each byte is mirrored, so 40 becomes 215, and stopping at the shorter
                    // surface keeps both accesses in range.
                    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
                        to[i] = static_cast<std::uint8_t>(255 - from[i]);
                    negativeReady = true;
                }
                display.ShowAll(scene.effectWork);
                break;
        }
        // The returned frame count is ignored, so a late player still carries out each step in
        // order.
        clock.WaitNextFrame(step.durationMs);
    }
    // Also reached when the window was closed midway, so the plain screen and the window position
    // come back in either case.
    display.ShowAll(scene.screen);
    mover.Restore();
    parts_.shell.skipRequest = 0;
}

}  // namespace varnok
