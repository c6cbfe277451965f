/*
 * Adds pages to the ring; a provisional one leaves the count unchanged, so the next record
 * overwrites its slot.
 */
#include "state/PageHistory.hpp"

namespace varnok {

void PageHistory::Record(const PageRecord& record, bool provisional,
                         std::int32_t& provisionalFlag) {
    records_[static_cast<std::size_t>(count_ % kPageHistorySize)] = record;
    provisionalFlag = 0;
    count_ += 1;
    if (provisional) {
        count_ -= 1;
        provisionalFlag = 1;
    }
}

}  // namespace varnok
