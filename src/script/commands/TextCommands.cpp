/*
 * Handlers for the text window, message marks and voices. Most pass their parsed argument to the
 * text window or message object; Map and CloseTextWindow also use the open flag in the engine's
 * state.
 */
#include "engine/Engine.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

int Mark(Engine& engine, const CommandCall& call) {
    engine.message.Mark(LeadingInteger(call.args));
    return kContinue;
}

int Map(Engine& engine, const CommandCall&) {
    // The map screen draws the text window away itself.
    engine.state.textWindowOpen = false;
    engine.StopSkipAndAutoAtChoice();
    return kStop;
}

int TextMode(Engine& engine, const CommandCall& call) {
    engine.textWindow.SetTextMode(LeadingInteger(call.args));
    return kStop;
}

int OpenTextWindow(Engine& engine, const CommandCall&) {
    engine.textWindow.OpenWindow();
    return kContinue;
}

int CloseTextWindow(Engine& engine, const CommandCall&) {
    // A full-screen text keeps its window, and a window already closed is not closed again.
    if (engine.state.variables.S(SystemValue::FullScreenText) == 0 && engine.state.textWindowOpen)
        engine.textWindow.CloseWindow();
    return kContinue;
}

int SetTextWindowFlag(Engine& engine, const CommandCall& call) {
    // Any nonzero number counts as open; this sets the flag through the text window without
    // calling OpenWindow or CloseWindow.
    engine.textWindow.SetWindowOpenFlag(LeadingInteger(call.args) != 0);
    return kContinue;
}

int Voice(Engine& engine, const CommandCall& call) {
    engine.message.PlayScriptVoice(call.args, true);
    return kContinue;
}

}  // namespace varnok::commands
