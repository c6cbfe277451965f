/*
 * Keeps the watched names and writes their values as decimal text when Refresh is called, reading
 * the banks through ValueOf.
 */
#include "devtools/WatchList.hpp"

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

std::vector<std::string> WatchList::Names() const {
    std::vector<std::string> names;
    for (const Row& row : rows_)
        names.push_back(row.name);
    return names;
}

bool WatchList::Add(std::string_view text) {
    if (text.empty()) return false;
    rows_.push_back({sjis::UpperCase(text), "", ""});
    return true;
}

void WatchList::Select(std::optional<int> row) {
    // A row outside the list becomes no selection, so DeleteSelected can erase without a range
    // check.
    if (row && (*row < 0 || *row >= static_cast<int>(rows_.size()))) row.reset();
    selected_ = row;
}

void WatchList::DeleteSelected() {
    if (!selected_) return;
    rows_.erase(rows_.begin() + *selected_);
    selected_.reset();
}

std::optional<std::int32_t> WatchList::ValueOf(std::string_view name, const Variables& variables) {
    if (name.empty()) return 0;
    // The name is not empty here, so substr cannot throw, even for a lone letter.
    const auto number = ParseDecimal(name.substr(1, 3));
    if (!number) return std::nullopt;
    const int n = *number;
    if (n < 0) return 0;
    switch (name.front()) {
        case 'E':
            return variables.e.Test(n) ? 1 : 0;
        case 'F':
            return variables.f.Test(n) ? 1 : 0;
        case 'S':
            // S values follow the V values in one array: S028 is kValueCount + 28.
            return variables.store[static_cast<std::size_t>(kValueCount + n)];
        case 'V':
            return variables.store[static_cast<std::size_t>(n)];
        default:
            return 0;
    }
}

std::vector<std::string> WatchList::Refresh(const Variables& variables) {
    std::vector<std::string> unreadable;
    for (Row& row : rows_) {
        if (row.name.empty()) continue;
        const auto value = ValueOf(row.name, variables);
        // The row keeps its last value text, and the remaining rows are still refreshed.
        if (!value) {
            unreadable.push_back(row.name);
            continue;
        }
        row.value = std::to_string(*value);
    }
    return unreadable;
}

}  // namespace varnok
