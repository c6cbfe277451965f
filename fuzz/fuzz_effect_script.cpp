#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/format/EffectScript.hpp"

// Reads the input as the "effect" data script; no input may crash it or
// give an effect more steps than it may hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const varnok::EffectScript script = varnok::ParseEffectScript(std::span(data, size));
    for (const auto& [name, steps] : script.sections) {
        if (steps.size() > varnok::EffectScript::kMaxSteps) __builtin_trap();
        for (const varnok::EffectStep& step : steps)
            if (step.durationMs < 0) __builtin_trap();
        if (script.Find(name) != &steps) __builtin_trap();
    }
    return 0;
}
