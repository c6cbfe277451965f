#pragma once

#include "save/SaveSlots.hpp"
#include "ui/SaveLoadDialog.hpp"

namespace varnok {

// The save and load list's view of the slots: headers read from the files,
// quiet saves and loads, comments written into the header atomically.
class SaveSlotList final : public SlotListStore {
  public:
    explicit SaveSlotList(SaveSlots& slots) : slots_(slots) {}
    std::optional<Header> ReadHeader(int slot) override;
    bool Save(int slot, std::string_view comment) override;
    bool Load(int slot) override { return slots_.LoadSlot(slot, true); }
    bool WriteComment(int slot, std::string_view comment) override;
    void Delete(int slot) override;

  private:
    SaveSlots& slots_;
};

}  // namespace varnok
