/*
 * Opens the screens that lie beside the story. Roll and TextScrollCommand run theirs to the end
 * inside a BlockingScope, while the others only open a screen or mode and return.
 */
#include "core/Decimal.hpp"
#include "engine/Engine.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

int Roll(Engine& engine, const CommandCall& call) {
    engine.StopSkipAndAutoAtChoice();
    // The scope object lives until the function returns, so it covers the whole of Run().
    BlockingScope scope(engine, "credits roll");
    engine.credits.Run(call.args);
    return kStop;
}

int TextScrollCommand(Engine& engine, const CommandCall&) {
    BlockingScope scope(engine, "text scroll");
    engine.textScroll.Run();
    return kStop;
}

int SelectionTreeCommand(Engine& engine, const CommandCall& call) {
    engine.StopSkipAndAutoAtChoice();
    engine.treeScreen.Open(LeadingInteger(call.args));
    return kStop;
}

int Viewer(Engine& engine, const CommandCall& call) {
    engine.viewerMode.Open(call.args);
    return kStop;
}

int RecollectionCommand(Engine& engine, const CommandCall&) {
    engine.recollectionMode.Open();
    return kStop;
}

}  // namespace varnok::commands
