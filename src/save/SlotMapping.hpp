#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/Surface.hpp"
#include "save/format/SlotFile.hpp"
#include "state/GameState.hpp"

namespace varnok {

// What a slot file holds beside the game state and gives back unchanged: the
// reserved block and the reserved flag have no other use, and a load keeps
// them so that saving again writes the same bytes.
struct SlotExtras {
    std::array<std::uint8_t, 1024> reserved{};
    std::int32_t reservedFlag = 0;
};

// The few run-time facts a save needs that the game state does not hold.
struct SlotCapture {
    SaveTime time;
    std::string_view comment;
    bool choicesPending = false;
    // The line that showed the pending choices (the interpreter re-executes
    // it after a load, so the choices appear again).
    std::int32_t choiceLineOffset = 0;
    // 160 x 120 x 3 bytes, or empty for a black thumbnail.
    std::span<const std::uint8_t> thumbnail;
};

// Where the interpreter goes on after loading what `state` would save.
std::int32_t ResumePosition(const GameState& state, const SlotCapture& capture);

// The slot file for `state`: every block filled from the game state.
void CaptureSlot(const GameState& state, const SlotExtras& extras, const SlotCapture& capture,
                 SlotFile& slot);

// Puts every block of `slot` back into `state` (the header and thumbnail
// restore nothing). The script position is the saved one: the read offset is
// the resume position. String slots 0 and 1 come from the file; the caller
// replaces them by the current player name.
void RestoreSlot(const SlotFile& slot, GameState& state, SlotExtras& extras);

// The thumbnail: `scene` (800 x 600) shrunk to 160 x 120 by averaging each
// 5 x 5 block, so that the small picture keeps the scene's colours.
void MakeThumbnail(const Surface& scene, std::span<std::uint8_t> thumbnail);

}  // namespace varnok
