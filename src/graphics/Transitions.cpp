/*
 * Plays the change from the scene's previous screen to its new one and returns when it is over.
 * Run resets the shared shell flags, settles which kind applies and gathers the surfaces into a
 * TransitionRun, which RunKind hands to the function for that kind. Both screens have to be filled
 * before the call.
 */
#include "graphics/Transitions.hpp"

#include "graphics/BlockingHost.hpp"
#include "graphics/Scene.hpp"
#include "graphics/transitions/TransitionKinds.hpp"
#include "graphics/transitions/TransitionRun.hpp"
#include "platform/Platform.hpp"
#include "resources/PlayerSettings.hpp"
#include "state/ShellState.hpp"
#include "state/Variables.hpp"

namespace varnok {

void Transitions::Run(int kind) {
    ShellState& shell = parts_.shell;
    Variables& variables = parts_.variables;
    if (!randomSeeded_) {
        // The moment of the first transition depends on the player, which
        // makes each session's shuffles differ.
        random_.Seed(parts_.platform.WallClockSeconds() ^
                     static_cast<std::uint32_t>(parts_.platform.NowMs()));
        randomSeeded_ = true;
    }
    BlockingScope scope(parts_.host, "transition");
    shell.effectRunning = true;
    shell.engineBusy = true;
    // Cleared so that input from before this transition does not cut it short.
    shell.skipRequest = 0;
    variables.S(SystemValue::ClickInterrupted) = 0;
    if (kind < 0) kind = 1;
    // Comes after the negative case and overrides every kind, even 0, which otherwise draws
    // nothing: the new screen is then copied at once.
    if (parts_.settings.graphicsMode != 0 || shell.skipMode != 0) kind = 4;
    clock_.Start();
    const TransitionContext context{parts_.display,   parts_.host,           shell,
                                    variables,        scene_.previousScreen, scene_.screen,
                                    scene_.effectWork};
    TransitionRun run(context, clock_, scratch_, random_,
                      TimingFor(variables.S(SystemValue::TransitionParameter)));
    RunKind(run, kind);
    // The parameter serves one transition only. It may be reset only after RunKind, because kind
    // 17 reads it there.
    variables.S(SystemValue::TransitionParameter) = 0;
    if (variables.S(SystemValue::FullScreenText) != 0)
        scene_.previousScreen.CopyFrom(scene_.screen);
    shell.effectRunning = false;
    // Cleared whatever it was before the call; a caller that must stay busy saves and restores it,
    // as PresentScene does.
    shell.engineBusy = false;
}

void Transitions::RunKind(TransitionRun& run, int kind) {
    using namespace transitions;
    switch (kind) {
        case 1:
            return Crossfade(run, 16, 10);
        case 2:
            return Crossfade(run, 8, 15);
        case 3:
            return Crossfade(run, 4, 20);
        case 4:
            run.CopyAll(run.newer);
            return run.Flush();
        case 5:
            // The pattern is whatever the overlay surface holds, so an overlay loaded after
            // SetWipePattern becomes the pattern.
            return PatternWipe(run, scene_.overlay);
        case 6:
            return Blinds(run);
        case 7:
            // Takes its two settings from the overlay's variables, so moving the overlay also
            // affects this kind.
            return Iris(run, parts_.variables.S(SystemValue::OverlayAboveSprites),
                        parts_.variables.S(SystemValue::OverlayLeft));
        case 8:
            return TileDissolve(run);
        case 9:
            return InterlaceRows(run);
        case 10:
            return InterlaceColumns(run);
        case 11:
            return DiagonalSquares(run);
        case 12:
            return Mosaic(run);
        case 13:
            return SoftWipe(run);
        case 14:
            return RowSplit(run);
        case 15:
            return ColourApproach(run);
        case 16:
            return SlantedBlinds(run);
        case 17: {
            const std::int32_t s016 = parts_.variables.S(SystemValue::TransitionParameter);
            // Values outside 1 to 128 fall back to 16: 128 is used as it is, while 129, or the 0
            // left by an earlier transition, gives 16.
            return FourPhaseDissolve(run, s016 >= 1 && s016 <= 128 ? s016 : 16);
        }
        case 18:
            return Doors(run);
        case 19:
            return Push(run);
        case 20:
            return ZoomFade(run);
        case 21:
            return SlideFade(run, SlideDirection::Left);
        case 22:
            return SlideFade(run, SlideDirection::Right);
        default:  // 0 and the kinds past 22 draw nothing
            return;
    }
}

}  // namespace varnok
