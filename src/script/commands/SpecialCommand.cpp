/*
 * Runs the numbered screen effects of the script: Special takes one digit from a fixed place in
 * the command line and passes control to the effects object, the end roll or the completion
 * display. Digit 2 alone carries numbers, which LetterboxShade parses before it passes them on.
 * The result is kStop on every path, also for a digit that has no effect.
 */
#include "engine/Engine.hpp"
#include "extras/CompletionDisplay.hpp"
#include "extras/EndRoll.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

namespace {

// ",TOP,BOTTOM,LEVEL" after the digit; nothing is shaded when a field is
// missing.
void LetterboxShade(Engine& engine, std::string_view arguments) {
    int numbers[3];
    std::size_t position = 0;
    for (int& number : numbers) {
        if (position >= arguments.size() || arguments[position] != ',') return;
        ++position;
        const std::size_t end = arguments.find(',', position);
        // Without a further comma end is npos; the length is then huge and substr cuts it to what
        // is left.
        number = LeadingInteger(arguments.substr(position, end - position));
        position = end == std::string_view::npos ? arguments.size() : end;
    }
    engine.effects.LetterboxShade(numbers[0], numbers[1], numbers[2]);
}

}  // namespace

int Special(Engine& engine, const CommandCall& call) {
    // With skipping active and the effect cut set, every digit is passed over, including the end
    // roll and the completion display.
    if (engine.shell.skipMode != 0 && engine.settings.effectCut != 0) return kStop;
    const std::string_view line = call.line;
    // In "@special 2,10,20,3" byte 9 is the "2", and ",10,20,3" from byte 10 goes to
    // LetterboxShade.
    const char digit = line.size() > 9 ? line[9] : '\0';
    switch (digit) {
        case '0':
            engine.effects.WhiteFlash();
            break;
        case '1':
            engine.effects.WindowShake();
            break;
        case '2':
            LetterboxShade(engine, line.substr(10));
            break;
        case '3':
        case '4':
            engine.effects.Sepia();
            break;
        case '5': {
            BlockingScope scope(engine, "end roll");
            RunEndRoll({engine.display, engine, engine.scripts, engine.diagnostics, engine.shell,
                        engine.scene.background});
            break;
        }
        case '6':
            ShowCompletion(engine.state.variables, engine.textWindow, engine.scene.screen);
            break;
        default:
            break;
    }
    return kStop;
}

}  // namespace varnok::commands
