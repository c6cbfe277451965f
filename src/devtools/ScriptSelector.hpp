#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogModel.hpp"

namespace varnok {

// The script selector: the scripts of the script archive in a list that a
// filter box narrows 700 ms after the last keystroke (seven ticks of the
// window's 100 ms timer). Choosing a row puts its name in `selected`; the
// close button empties it; closing by the title bar leaves it as it was.
class ScriptSelector final : public DialogModel {
  public:
    static constexpr std::string_view kCaption = "ScriptSelector";
    static constexpr std::string_view kFilterLabel = "FileMask";
    static constexpr std::string_view kExecuteLabel = "Executre";
    static constexpr std::string_view kCloseLabel = "Close";
    static constexpr int kTimerMs = 100;

    // `filterText` and `selected` outlive the dialog: the box keeps its text
    // between openings and the choice is the engine's.
    ScriptSelector(std::vector<std::string> scriptNames, std::string& filterText,
                   std::string& selected);

    std::string_view Title() const override { return kCaption; }
    int ClientWidth() const override { return 220; }
    int ClientHeight() const override { return 418; }
    bool Done() const override { return done_; }
    void Accept() override { Execute(); }
    // The title bar's close: the choice stays as it was.
    void Cancel() override { done_ = true; }

    const std::vector<std::string>& Shown() const { return shown_; }
    const std::vector<std::string>& All() const { return all_; }
    const std::string& FilterText() const { return filter_; }
    bool FilterPending() const { return filterPending_; }
    int FilterTicks() const { return filterTicks_; }

    // The filter box's text changed.
    void SetFilterText(std::string_view text);
    // One tick of the 100 ms timer.
    void TimerTick();

    std::optional<int> SelectedRow() const { return row_; }
    void SelectRow(std::optional<int> row);
    // A double click on a row, or "Executre" with a row selected.
    void DoubleClick(int row);
    void Execute();
    // The close button.
    void PressClose();

  private:
    std::vector<std::string> all_, shown_;
    std::string& filter_;
    std::string& selected_;
    std::optional<int> row_;
    bool filterPending_ = false;
    int filterTicks_ = 0;
    bool done_ = false;
};

}  // namespace varnok
