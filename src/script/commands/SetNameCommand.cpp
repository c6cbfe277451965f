#include "engine/Engine.hpp"
#include "platform/Platform.hpp"
#include "resources/PlayerSettings.hpp"
#include "script/commands/Commands.hpp"
#include "ui/PlayerNameDialog.hpp"

namespace varnok::commands {

// The player-name dialog. While it is open the engine is busy, so neither
// the idle pass nor the timer's game work runs; the timer still feeds the
// music. Afterwards S006 tells whether the name is the game's default.
int SetName(Engine& engine, const CommandCall&) {
    engine.shell.engineBusy = true;
    engine.StopSkipAndAutoAtChoice();
    const std::string& defaultFamily = engine.config.defaultNames[0];
    const std::string& defaultGiven = engine.config.defaultNames[1];
    StringSlot& family = engine.state.variables.strings[0];
    StringSlot& given = engine.state.variables.strings[1];
    PlayerNameDialog dialog(family, given, {defaultFamily, defaultGiven},
                            [&engine](std::string_view newFamily, std::string_view newGiven) {
                                WritePlayerNames(engine.platform.Settings(), engine.config,
                                                 newFamily, newGiven);
                                engine.settings.playerName = newFamily;
                                engine.settings.playerName2 = newGiven;
                            });
    {
        BlockingScope scope(engine, "dialog");
        engine.platform.RunModalDialog(dialog, [&engine] { engine.ServiceTimer(); });
    }
    const bool isDefault = family.View() == defaultFamily && given.View() == defaultGiven;
    engine.state.variables.S(SystemValue::NamesChanged) = isDefault ? 0 : 1;
    engine.settings.namesChanged = !isDefault;
    engine.shell.engineBusy = false;
    return kStop;
}

}  // namespace varnok::commands
