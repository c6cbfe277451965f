/*
 * Handlers for the commands that reset, save, load, name or leave the running game. They keep no
 * state of their own: each changes the engine's variables and script state or calls one of its
 * operations, then returns kStop or kContinue to its caller.
 */
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"
#include "script/commands/Commands.hpp"

namespace varnok::commands {

int GameInit(Engine& engine, const CommandCall&) {
    engine.state.variables.f.ClearAll();
    engine.state.variables.t.ClearAll();
    // The first 1000 entries are reset; later ones keep their values through a new game.
    std::fill(engine.state.variables.store.begin(), engine.state.variables.store.begin() + 1000, 0);
    engine.ResetSpriteMotion();
    return kContinue;
}

int GameClear(Engine& engine, const CommandCall&) {
    engine.saves.systemData.GameClear();
    return kContinue;
}

int SaveCommand(Engine& engine, const CommandCall&) {
    // Skip and auto are dealt with before the dialog opens, here and in LoadCommand.
    engine.StopSkipAndAutoAtChoice();
    engine.OpenSaveLoadDialog(true);
    return kStop;
}

int LoadCommand(Engine& engine, const CommandCall&) {
    engine.StopSkipAndAutoAtChoice();
    engine.OpenSaveLoadDialog(false);
    return kStop;
}

int String(Engine& engine, const CommandCall& call) {
    const std::string_view line = call.line;
    // In "@string 3,abc" byte 8 is the slot and the text starts at byte 10. Byte 9 is passed over
    // unread, and a line that ends there empties the slot.
    if (line.size() <= 8 || line[8] < '0' || line[8] > '9') return kContinue;
    const int slot = line[8] - '0';
    engine.state.variables.strings[static_cast<std::size_t>(slot)].Assign(
        line.size() > 10 ? line.substr(10) : std::string_view{});
    return kContinue;
}

int Break(Engine& engine, const CommandCall&) {
    engine.StopSkipAndAuto();
    return kStop;
}

int Title(Engine& engine, const CommandCall& call) {
    engine.state.sceneTitle.Assign(call.args);
    return kContinue;
}

int ExitGame(Engine& engine, const CommandCall&) {
    engine.Close();
    return kStop;
}

int Rec(Engine& engine, const CommandCall&) {
    Variables& v = engine.state.variables;
    // Unlike GameInit, this leaves the t flags and the sprite motion as they are.
    v.f.ClearAll();
    std::fill(v.store.begin(), v.store.begin() + 1000, 0);
    engine.state.recollectionReturn = engine.state.script.lastLoadedName;
    // At 2 the recorded choices are kept and replay goes back to the first; any other value starts
    // a new recording with none counted.
    if (v.S(SystemValue::ChoiceRecording) == 2) {
        v.S(SystemValue::ChoiceReplayAt) = 0;
    } else {
        v.S(SystemValue::ChoiceRecording) = 1;
        v.S(SystemValue::ChoicesRecorded) = 0;
        v.S(SystemValue::ChoiceReplayAt) = 0;
    }
    return kContinue;
}

int ExitExtraMode(Engine& engine, const CommandCall&) {
    engine.LeaveExtraMode();
    return kStop;
}

}  // namespace varnok::commands

namespace varnok::commands {

int CgFull(Engine& engine, const CommandCall&) {
    // The number of listed pictures sets how many seen flags are raised, from index 0 up.
    const int count = static_cast<int>(engine.viewerLists.pictures.size());
    for (int i = 0; i < count; ++i)
        engine.state.variables.cgSeen.Set(i);
    return kStop;
}

}  // namespace varnok::commands
