/*
 * Serves the save and load list by reading and patching slot files itself, while saving goes
 * through SaveSlots; a slot without a file gives no header.
 */
#include "save/SaveSlotList.hpp"

#include <algorithm>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "save/SaveFiles.hpp"

namespace varnok {

namespace {

constexpr std::size_t kCommentOffset = 96;
constexpr std::size_t kCommentField = 32;

}  // namespace

std::optional<SlotListStore::Header> SaveSlotList::ReadHeader(int slot) {
    // Only the header is read, as the list shows nothing else.
    const auto bytes = ReadFileRange(slots_.SlotPath(slot), 0, kHeaderSize);
    if (!bytes) {
        // A file shorter than a header still exists: it lists with what it has.
        const auto whole = slots_.Files().Read(slots_.SlotPath(slot));
        if (!whole) return std::nullopt;
        // The header starts zeroed, so bytes the file lacks read as 0; an empty file gives an
        // all-zero header.
        Header header{};
        std::copy_n(whole->begin(), std::min(whole->size(), kHeaderSize), header.begin());
        return header;
    }
    Header header{};
    std::copy(bytes->begin(), bytes->end(), header.begin());
    return header;
}

// Quiet drops the sound and the success notice, but not the failure notice.
bool SaveSlotList::Save(int slot, std::string_view comment) {
    return slots_.SaveSlot(slot, true, comment);
}

bool SaveSlotList::WriteComment(int slot, std::string_view comment) {
    auto bytes = slots_.Files().Read(slots_.SlotPath(slot));
    if (!bytes || bytes->size() < kCommentOffset + kCommentField) return false;
    const std::string_view cut = sjis::CutToFit(comment, kCommentField - 2);
    // The whole field, bytes 96 to 127, is cleared first so that no tail of a longer old comment
    // stays; with the text held to 30 bytes, at least two zeros end it.
    std::fill_n(bytes->begin() + kCommentOffset, kCommentField, 0);
    std::copy(cut.begin(), cut.end(), bytes->begin() + kCommentOffset);
    return slots_.Files().Write(slots_.SlotPath(slot), *bytes).empty();
}

void SaveSlotList::Delete(int slot) {
    slots_.Files().Remove(slots_.SlotPath(slot));
}

}  // namespace varnok
