/*
 * Holds what goes into a save's history entry and derives the finished lines from it. The
 * constructor and every accepted change end in Rebuild, so the lines match the stored time,
 * categories and note at once.
 */
#include "devtools/EditLogDialog.hpp"

namespace varnok {

// Bits above the six boxes are masked off, so 0x7F is kept as 0x3F.
EditLogDialog::EditLogDialog(std::string userName, int editedLine, std::uint32_t categories,
                             std::vector<std::string> existing, const edit_history::SaveTime& time)
    : userName_(std::move(userName)),
      editedLine_(editedLine),
      categories_(categories & ((1u << kCategories) - 1)),
      existing_(std::move(existing)),
      time_(time) {
    Rebuild();
}

bool EditLogDialog::Ticked(int category) const {
    return category >= 0 && category < kCategories && (categories_ & (1u << category)) != 0;
}

void EditLogDialog::SetTicked(int category, bool ticked) {
    if (category < 0 || category >= kCategories) return;
    if (ticked)
        categories_ |= 1u << category;
    else
        categories_ &= ~(1u << category);
    Rebuild();
}

void EditLogDialog::SetNote(std::string_view note) {
    note_ = note;
    // The note ends a line of the source: a line break in it would leave
    // half of it outside the history block.
    for (char& c : note_)
        if (c == '\r' || c == '\n') c = ' ';
    Rebuild();
}

void EditLogDialog::Restamp(const edit_history::SaveTime& time) {
    time_ = time;
    Rebuild();
}

void EditLogDialog::Rebuild() {
    // existing_ is passed unaltered each time, so a rebuild replaces the new line instead of
    // stacking another on top.
    lines_ = edit_history::DialogLines(
        edit_history::HistoryLine(time_, userName_, editedLine_, categories_, note_), existing_);
}

}  // namespace varnok
