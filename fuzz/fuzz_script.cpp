// Runs arbitrary bytes as the main script for a few hundred idle passes,
// with clicks, on the headless engine.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/Diagnostics.hpp"
#include "engine/Engine.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "resources/SettingsStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnok;
    static CollectingDiagnostics diagnostics;
    diagnostics.messages.clear();
    MemorySettingsStore settings(diagnostics);
    HeadlessPlatform platform(settings);
    auto engine = std::make_unique<Engine>(platform, diagnostics,
                                           EnginePaths{"/nonexistent", "/nonexistent"});
    ScriptPosition& position = engine->state.script;
    position.size = static_cast<std::int32_t>(std::min(size, kScriptBufferSize));
    std::copy(data, data + position.size, engine->mainScript.text.begin());
    position.currentName.Assign("main");
    engine->state.pacing.interpreterEnabled = true;
    for (int pass = 0; pass < 300 && !engine->Closed(); ++pass) {
        if (pass % 10 == 9) engine->PBMouseDown(0, 400, 300);
        engine->AppIdle();
        engine->PumpMessages();
    }
    return 0;
}
