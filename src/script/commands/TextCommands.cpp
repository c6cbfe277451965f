#include "engine/Engine.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

int Mark(Engine& engine, const CommandCall& call) {
    engine.message.Mark(LeadingInteger(call.args));
    return kContinue;
}

int Map(Engine& engine, const CommandCall&) {
    // The map screen draws the text window away itself.
    engine.textWindowOpen = false;
    engine.StopSkipAndAutoAtChoice();
    return kStop;
}

}  // namespace varnok::commands
