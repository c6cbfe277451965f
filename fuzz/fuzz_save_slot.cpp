#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "save/SlotMapping.hpp"
#include "save/format/SlotFile.hpp"
#include "save/format/SlotFileCheck.hpp"
#include "state/GameState.hpp"

namespace {

// The slot a new game saves: what short inputs change.
const std::vector<std::uint8_t>& NewGameSlot() {
    static const std::vector<std::uint8_t> file = [] {
        const auto state = std::make_unique<varnok::GameState>();
        const auto slot = std::make_unique<varnok::SlotFile>();
        varnok::CaptureSlot(*state, {}, {}, *slot);
        return varnok::SerializeSlotFile(*slot);
    }();
    return file;
}

// Slot files are 220,738 bytes, too many for a seed or for each run's
// mutations. An input of exactly that size is a slot file; any other is a
// list of patches to the new game's slot, each "offset (3 bytes, big-endian,
// taken modulo the file size), length, that many bytes", so that a few bytes
// reach any field. Each patch stops at the file's end.
void ApplyPatches(std::span<const std::uint8_t> patches, std::vector<std::uint8_t>& file) {
    std::size_t at = 0;
    while (at + 4 <= patches.size()) {
        const std::size_t offset = ((std::size_t(patches[at]) << 16) |
                                    (std::size_t(patches[at + 1]) << 8) | patches[at + 2]) %
                                   file.size();
        const std::size_t length = std::min<std::size_t>(
            {patches[at + 3], patches.size() - (at + 4), file.size() - offset});
        std::copy_n(patches.begin() + at + 4, length, file.begin() + offset);
        at += 4 + patches[at + 3];
    }
}

}  // namespace

// Parses the slot, checks it, and writes it back to the same bytes; a slot
// that would load is also restored into a game state and captured again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<std::uint8_t> file;
    const std::span<const std::uint8_t> input(data, size);
    if (size == varnok::kSlotFileSize) {
        file.assign(input.begin(), input.end());
    } else {
        file = NewGameSlot();
        ApplyPatches(input, file);
    }
    std::string error;
    const auto slot = varnok::ParseSlotFile(file, &error);
    if (!slot) return 0;
    const bool loadable = varnok::ValidateSlotFile(*slot).empty();
    const auto written = varnok::SerializeSlotFile(*slot);
    if (written != file) std::abort();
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
