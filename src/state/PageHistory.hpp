#pragma once

#include <array>
#include <cstdint>

#include "core/FixedText.hpp"
#include "state/TextPage.hpp"

namespace varnok {

constexpr int kPageHistorySize = 50;

// One finished page as the page history replays it: its text, the scene it
// stood on and the voices it played.
struct PageRecord {
    TextPage::Plane page{};
    FixedText<128> scene;  // background name, ",", sprite list
    std::int32_t filter = 0;
    std::int32_t fullScreen = 0;
    std::array<std::int32_t, 10> spriteX{};
    std::array<std::int32_t, 10> spriteY{};
    FixedText<256> voices;  // names each followed by a space
};

// The last 50 pages in a ring; record i lives in slot i mod 50. Saved with
// the game.
class PageHistory {
  public:
    // Stores `record` as the next page. A provisional record (a wait that
    // keeps the page) is replaced by the record that follows it; `provisional
    // flag` is the script-visible note of that.
    void Record(const PageRecord& record, bool provisional, std::int32_t& provisionalFlag);

    std::int32_t Count() const { return count_; }
    const PageRecord& At(int slot) const {
        return records_[static_cast<std::size_t>(slot % kPageHistorySize)];
    }
    // Record slot `slot` as a load fills it.
    PageRecord& Slot(int slot) {
        return records_[static_cast<std::size_t>(slot % kPageHistorySize)];
    }
    void Clear() { count_ = 0; }
    void SetCount(std::int32_t count) { count_ = count < 0 ? 0 : count; }

  private:
    std::array<PageRecord, kPageHistorySize> records_;
    std::int32_t count_ = 0;
};

}  // namespace varnok
