/*
 * Narrows a sorted list of script names by a delayed filter and hands the chosen name back through
 * the caller's string. Typing restarts a tick count, and TimerTick rebuilds the list when it runs
 * out.
 */
#include "devtools/ScriptSelector.hpp"

#include <algorithm>

#include "core/ShiftJis.hpp"

namespace varnok {

namespace {
constexpr int kFilterDelayTicks = 6;
}

ScriptSelector::ScriptSelector(std::vector<std::string> scriptNames, std::string& filterText,
                               std::string& selected)
    : all_(std::move(scriptNames)), filter_(filterText), selected_(selected) {
    std::sort(all_.begin(), all_.end());
    shown_ = all_;
    // A filter kept from the last opening applies at the first tick.
    if (!filter_.empty()) {
        // Starting at 6, the first tick counts to 7 and passes the limit at once.
        filterTicks_ = kFilterDelayTicks;
        filterPending_ = true;
    }
}

void ScriptSelector::SetFilterText(std::string_view text) {
    filter_ = text;
    // An emptied box leaves the list as it was.
    if (text.empty()) return;
    shown_ = all_;
    // A row is an index into shown_, so it loses its meaning whenever that list is rebuilt.
    row_.reset();
    filterTicks_ = 0;
    filterPending_ = true;
}

void ScriptSelector::TimerTick() {
    if (!filterPending_) return;
    // After a keystroke ticks 1 to 6 return here and the seventh filters.
    if (++filterTicks_ <= kFilterDelayTicks) return;
    filterPending_ = false;
    shown_.clear();
    row_.reset();
    const std::string upper = sjis::UpperCase(filter_);
    for (const std::string& name : all_)
        if (name.find(upper) != std::string::npos) shown_.push_back(name);
}

void ScriptSelector::SelectRow(std::optional<int> row) {
    // A row outside the shown list clears the selection, which makes Execute do nothing.
    if (row && (*row < 0 || *row >= static_cast<int>(shown_.size()))) row.reset();
    row_ = row;
}

void ScriptSelector::DoubleClick(int row) {
    SelectRow(row);
    Execute();
}

void ScriptSelector::Execute() {
    if (!row_) return;
    selected_ = shown_[static_cast<std::size_t>(*row_)];
    done_ = true;
}

void ScriptSelector::PressClose() {
    selected_.clear();
    done_ = true;
}

}  // namespace varnok
