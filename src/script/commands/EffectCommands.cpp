/*
 * Turns the arguments of effect, animation and movie commands into calls on the parts of
 * engine.effectSet. Most handlers hand the raw text on and only choose whether the interpreter
 * pauses; Shake and Anim split their fields here. Shake and Effect first ask CutWhileSkipping()
 * and do nothing when it says so.
 */
#include <string>

#include "core/Decimal.hpp"
#include "engine/Engine.hpp"
#include "graphics/effects/OverlayAnimation.hpp"
#include "graphics/effects/SpriteMotion.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

// The field after the n-th comma (n from 0), empty past the last.
std::string_view CommaField(std::string_view text, int n) {
    // Each pass drops one field and its comma: for "a,b,c" and n = 1 the text becomes "b,c", and
    // the result is "b".
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) return {};
        text.remove_prefix(comma + 1);
    }
    return text.substr(0, text.find(','));
}

int NumberOr(std::string_view field, int fallback) {
    // Only a field without any digit takes the fallback, so a written 0 stays 0. In Shake, "3,,80"
    // gives 3, 20 and 80.
    return field.find_first_of("0123456789") == std::string_view::npos ? fallback
                                                                       : LeadingInteger(field);
}

}  // namespace

int Shake(Engine& engine, const CommandCall& call) {
    if (engine.effectSet.CutWhileSkipping()) return kStop;
    engine.effectSet.window.Shake(LeadingInteger(CommaField(call.args, 0)),
                                  NumberOr(CommaField(call.args, 1), 20),
                                  NumberOr(CommaField(call.args, 2), 50));
    return kStop;
}

int Effect(Engine& engine, const CommandCall& call) {
    if (engine.effectSet.CutWhileSkipping()) return kStop;
    engine.effectSet.window.PlayEffect(call.args);
    return kStop;
}

int EfxAnim(Engine& engine, const CommandCall& call) {
    PlayOverlayAnimation(engine.effectSet.parts, call.args);
    return kStop;
}

int BgAnim(Engine& engine, const CommandCall& call) {
    engine.effectSet.background.Command(call.args);
    // Runs after the command, so that it sees the background's new state.
    engine.UpdateCommandAvailability();
    return kContinue;
}

int Manpu(Engine& engine, const CommandCall& call) {
    engine.effectSet.emote.Command(call.args);
    return kContinue;
}

int Sprmv(Engine& engine, const CommandCall& call) {
    MoveSprites(engine.effectSet.parts, call.args);
    return kStop;
}

int Scroll(Engine& engine, const CommandCall& call) {
    engine.effectSet.panorama.Command(call.args);
    return kStop;
}

int Anim(Engine& engine, const CommandCall& call) {
    // A q right after the keyword moves the arguments one byte on, from 6 to 7. The min keeps
    // substr in range for a bare "*animq", which has six bytes and so gets empty arguments.
    const bool halfSize = call.line.size() > 5 && (call.line[5] == 'q' || call.line[5] == 'Q');
    const std::string_view args =
        halfSize ? call.line.substr(std::min<std::size_t>(7, call.line.size())) : call.args;
    const std::string_view name = args.substr(0, args.find(','));
    const std::string_view skippable = CommaField(args, 3);
    // The fourth field is an expression, not a plain number; when it is absent the animation
    // cannot be skipped.
    const bool canSkip = !skippable.empty() && engine.flow.Evaluator().Evaluate(skippable) != 0;
    engine.effectSet.animation.Play(name, LeadingInteger(CommaField(args, 1)),
                                    LeadingInteger(CommaField(args, 2)), canSkip, halfSize);
    return kStop;
}

int Movie(Engine& engine, const CommandCall& call) {
    // The interpreter must wait for the movie; a skipped one lets it go on.
    if (!engine.effectSet.movie.Start(call.args)) return kContinue;
    engine.UpdateCommandAvailability();
    return kStop;
}

}  // namespace varnok::commands
