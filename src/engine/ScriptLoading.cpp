#include <algorithm>

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

bool Engine::LoadMainScript(std::string_view name) {
    const std::string upper = sjis::UpperCase(name);
    // Entering a scene the CG viewer lists unlocks its replay.
    for (const auto& listed : viewerLists.sceneFlags)
        if (listed.script == upper) state.variables.e.Set(listed.flag);
    recollection.MarkSceneSeen(name);
    typing.insertBuffer.Clear();
    typing.insertPosition = 0;
    const auto bytes = scripts.Read(name);
    if (!bytes) return false;
    ScriptPosition& position = state.script;
    position.lastLoadedName.Assign(name);
    mainScript.Replace(*bytes);
    position.size = static_cast<std::int32_t>(bytes->size());
    position.readOffset = 0;
    position.needLine = true;
    state.pacing.interpreterEnabled = true;
    state.variables.S(SystemValue::BacktoMark) = 0;
    // The script editor finds the running line through the lines' offsets.
    if (developer) NoteLoadedScript(developer->debugScripts, name, mainScript.TextView());
    return true;
}

void Engine::LeaveExtraMode() {
    // The CG viewer's scene replay takes its player back to the viewer; the
    // recollection's goes on to the next scene of its playlist or back to
    // its screen. Outside them nothing happens.
    if (!viewerMode.EndSceneReplay()) recollectionMode.EndScene(false);
}

void Engine::ResetWaits() {
    state.pacing.waitKind = WaitKind::None;
    state.pacing.waitTicks = 0;
    shell.choiceMode = ChoiceMode::None;
    choices.Cancel();
    state.page.row = 0;
    state.page.column = 0;
    typing.finishFast = false;
    state.message.charDelay = 1;
}

}  // namespace varnok
