#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/EditHistory.hpp"

namespace varnok {

// The dialog that collects a save's entry for the edit history: the boxes of
// the categories changed, a note, and the history lines that the source will
// carry, the new one first. It is shown over the script editor, which does
// the saving when it is answered with "保存".
class EditLogDialog {
  public:
    static constexpr int kCategories = 6;

    // `existing`: the history lines the source carries now.
    EditLogDialog(std::string userName, int editedLine, std::uint32_t categories,
                  std::vector<std::string> existing, const edit_history::SaveTime& time);

    bool Ticked(int category) const;
    void SetTicked(int category, bool ticked);
    std::uint32_t Categories() const { return categories_; }
    const std::string& Note() const { return note_; }
    void SetNote(std::string_view note);

    // The new history line and the existing ones, at most ten.
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::string& NewLine() const { return lines_.front(); }
    // The lines again with the time of saving.
    void Restamp(const edit_history::SaveTime& time);

    enum class Answer : std::uint8_t { Open, Save, Cancel };
    Answer answer = Answer::Open;

  private:
    void Rebuild();

    std::string userName_;
    int editedLine_;
    std::uint32_t categories_;
    std::string note_;
    std::vector<std::string> existing_;
    edit_history::SaveTime time_;
    std::vector<std::string> lines_;
};

}  // namespace varnok
