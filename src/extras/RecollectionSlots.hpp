#pragma once

#include <optional>
#include <string>

#include "save/format/RecollectionFile.hpp"

namespace varnok {

// The places of a recollection slot that the screen shows and edits; the
// file keeps 50, the rest stay empty.
constexpr int kSlotListRows = 25;

// The slot's name, or "Record Slot %d" (slot + 1) when it has none.
std::string SlotDisplayName(const RecollectionSlot& slot, int number);

// The entries up to the first empty place.
int SlotEntryCount(const RecollectionSlot& slot);

// Appends the scene at the first free of the 25 places; a full slot is left
// as it is (false).
bool AppendToSlot(RecollectionSlot& slot, int scene);

// Removes the entry at `row`; the later ones move up.
void RemoveFromSlot(RecollectionSlot& slot, int row);

// Drops `scene` on `row` of the slot list: onto an entry it is inserted
// there (the entries from there move down, the 25th is lost), elsewhere
// appended after the last entry. `fromRow` is the place a dragged slot entry
// came from: it is taken out first.
void DropOnSlot(RecollectionSlot& slot, int scene, int row, std::optional<int> fromRow);

// Entries after the first empty place are cleared, as are the places past
// the 25 the screen shows.
void CompactSlot(RecollectionSlot& slot);

}  // namespace varnok
