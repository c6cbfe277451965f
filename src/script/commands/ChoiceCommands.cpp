/*
 * Script commands that put a choice or a click map before the player, first stopping skip and auto
 * mode, then returning kStop.
 */
#include "engine/Engine.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

int Select(Engine& engine, const CommandCall&) {
    engine.StopSkipAndAutoAtChoice();
    engine.choices.ShowChoices();
    return kStop;
}

int ClickMap(Engine& engine, const CommandCall& call) {
    engine.StopSkipAndAutoAtChoice();
    engine.choices.ShowClickMap(call.args);
    return kStop;
}

}  // namespace varnok::commands
