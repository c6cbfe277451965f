#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/format/EffectScript.hpp"

namespace {

// Longer inputs are read the same way, only more slowly; the cap keeps the
// fuzzer above a thousand runs a second.
constexpr std::size_t kMaxInputBytes = 16 << 10;

}  // namespace

// Reads the input as the "effect" data script; no input may crash it or
// give an effect more steps than it may hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const varnok::EffectScript script = varnok::ParseEffectScript(std::span(data, size));
    for (const auto& [name, steps] : script.sections) {
        if (steps.size() > varnok::EffectScript::kMaxSteps) __builtin_trap();
        for (const varnok::EffectStep& step : steps)
            if (step.durationMs < 0) __builtin_trap();
        if (script.Find(name) != &steps) __builtin_trap();
    }
    return 0;
}
