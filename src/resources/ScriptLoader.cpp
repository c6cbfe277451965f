#include "resources/ScriptLoader.hpp"

#include <algorithm>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

bool LoadScript(Engine& engine, std::string_view name, ScriptTarget target) {
    const std::string upper = sjis::UpperCase(name);
    // Entering a scene the CG viewer lists unlocks its replay.
    for (const auto& scene : engine.viewerLists.sceneFlags)
        if (scene.script == upper) engine.variables.e.Set(scene.flag);
    engine.message.insertBuffer.Clear();
    engine.message.insertPosition = 0;
    const auto location = engine.archives.Find(ArchiveFamily::Scripts, upper);
    if (!location) return false;
    if (static_cast<std::size_t>(location->size) > kScriptBufferSize) {
        engine.diagnostics.Warning("script \"" + sjis::ToUtf8(name) + "\" is " +
                                   std::to_string(location->size) +
                                   " bytes, more than the 262144 a script may have; not loaded");
        return false;
    }
    auto bytes = engine.archives.Read(*location);
    if (!bytes) {
        engine.diagnostics.Warning(engine.archives.PathOf(location->archive).string() +
                                   ": cannot read script \"" + sjis::ToUtf8(name) + "\"");
        return false;
    }
    TransformScriptBytes(*bytes);
    // The recollection notes the script here once it exists.
    if (target == ScriptTarget::Main) {
        MainScript& script = engine.mainScript;
        script.lastLoadedName.Assign(name);
        std::copy(bytes->begin(), bytes->end(), script.text.begin());
        script.size = static_cast<std::int32_t>(bytes->size());
        script.readOffset = 0;
        script.needLine = true;
        engine.shell.interpreterEnabled = true;
        engine.variables.S(10) = 0;
    } else {
        DataScript& data = engine.dataScript;
        std::copy(bytes->begin(), bytes->end(), data.text.begin());
        data.size = static_cast<std::int32_t>(bytes->size());
        data.readPosition = 0;
    }
    return true;
}

}  // namespace varnok
