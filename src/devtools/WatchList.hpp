#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/Variables.hpp"

namespace varnok {

// The developer panel's watch list: variables named by a bank letter and a
// number, whose values are shown while the game runs.
class WatchList {
  public:
    struct Row {
        std::string name;   // upper case
        std::string value;  // decimal text; empty until the first refresh
        std::string condition;
    };

    const std::vector<Row>& Rows() const { return rows_; }
    std::vector<std::string> Names() const;

    // Appends a row for `text` in upper case; false (nothing added) when it
    // is empty.
    bool Add(std::string_view text);
    // Removes the selected row; nothing without a selection.
    void DeleteSelected();
    std::optional<int> Selected() const { return selected_; }
    void Select(std::optional<int> row);

    // The value a name watches: the number is read from up to three
    // characters after the letter ("V12" and "V0123" both watch V012). A
    // number part that is not decimal gives nullopt (the refresh reports
    // it); a negative one shows 0, as a number outside every bank.
    static std::optional<std::int32_t> ValueOf(std::string_view name, const Variables& variables);

    // Refreshes every named row; returns the names whose number part could
    // not be read.
    std::vector<std::string> Refresh(const Variables& variables);
    // Refreshes every 16th timer tick (`tickCounter` a multiple of 16).
    static bool RefreshTick(std::uint32_t tickCounter) { return tickCounter % 16 == 0; }

  private:
    std::vector<Row> rows_;
    std::optional<int> selected_;
};

}  // namespace varnok
