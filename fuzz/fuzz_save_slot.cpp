#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "save/SlotMapping.hpp"
#include "save/format/SlotFile.hpp"
#include "save/format/SlotFileCheck.hpp"

// Slot files are exactly 220,738 bytes: run with -max_len=220738 and a seed
// of one real slot for the fuzzer to reach past the size check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto slot = varnok::ParseSlotFile(bytes, &error);
    if (!slot) return 0;
    const bool loadable = varnok::ValidateSlotFile(*slot).empty();
    const auto written = varnok::SerializeSlotFile(*slot);
    if (written.size() != size || !std::equal(written.begin(), written.end(), bytes.begin()))
        std::abort();
    if (!loadable) return 0;
    // What a load would put into the game and a save would take from it.
    static auto state = std::make_unique<varnok::GameState>();
    static auto again = std::make_unique<varnok::SlotFile>();
    varnok::SlotExtras extras;
    varnok::RestoreSlot(*slot, *state, extras);
    varnok::CaptureSlot(*state, extras, {}, *again);
    // The title screen (mode 4) resumes at its line and is saved as mode 0.
    const bool titleScreen = slot->state.screenMode == 4;
    if (again->state.callDepth != slot->state.callDepth ||
        (!titleScreen && again->state.resumePosition != slot->state.resumePosition))
        std::abort();
    return 0;
}
