/*
 * Edits a slot as a packed list of scene numbers that ends at the first 0. No count is stored, so
 * each operation finds the end by scanning and must leave no gap.
 */
#include "extras/RecollectionSlots.hpp"

#include <cstdio>

namespace varnok {

std::string SlotDisplayName(const RecollectionSlot& slot, int number) {
    if (!slot.name.Empty()) return std::string(slot.name.View());
    char text[32];
    std::snprintf(text, sizeof text, "Record Slot %d", number + 1);
    return text;
}

int SlotEntryCount(const RecollectionSlot& slot) {
    int count = 0;
    while (count < kSlotListRows && slot.scenes[static_cast<std::size_t>(count)] != 0)
        ++count;
    return count;
}

bool AppendToSlot(RecollectionSlot& slot, int scene) {
    const int count = SlotEntryCount(slot);
    // A stored 0 would end the list, so it is refused.
    if (count >= kSlotListRows || scene <= 0) return false;
    slot.scenes[static_cast<std::size_t>(count)] = scene;
    return true;
}

void RemoveFromSlot(RecollectionSlot& slot, int row) {
    if (row < 0 || row >= kSlotListRows) return;
    for (int i = row; i + 1 < kSlotListRows; ++i)
        slot.scenes[static_cast<std::size_t>(i)] = slot.scenes[static_cast<std::size_t>(i + 1)];
    slot.scenes[kSlotListRows - 1] = 0;
}

void DropOnSlot(RecollectionSlot& slot, int scene, int row, std::optional<int> fromRow) {
    if (scene <= 0) return;
    // Taken out first, so row refers to the shortened list: moving row 0 of 5, 7, 9, 4 to row 2
    // gives 7, 9, 5, 4. A full slot also loses nothing this way.
    if (fromRow) RemoveFromSlot(slot, *fromRow);
    if (row >= 0 && row < kSlotListRows && slot.scenes[static_cast<std::size_t>(row)] != 0) {
        // Runs from the end, so each entry is copied before it is overwritten.
        for (int i = kSlotListRows - 1; i > row; --i)
            slot.scenes[static_cast<std::size_t>(i)] = slot.scenes[static_cast<std::size_t>(i - 1)];
        slot.scenes[static_cast<std::size_t>(row)] = scene;
    } else {
        AppendToSlot(slot, scene);
    }
}

void CompactSlot(RecollectionSlot& slot) {
    const int count = SlotEntryCount(slot);
    for (int i = count; i < kRecollectionSlotScenes; ++i)
        slot.scenes[static_cast<std::size_t>(i)] = 0;
}

}  // namespace varnok
