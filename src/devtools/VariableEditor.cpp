/*
 * Turns mouse presses, drags and typed numbers into writes to the variable banks, and draws the
 * banks as positioned lines of text. HitTest makes a point a cell number, which names a bit in
 * views F, E and G and an integer in V and S; view T shows a header line and stores nothing. Press
 * writes and remembers the cell and a paint mode, Move uses that mode to go on painting bits, and
 * StoreEdit writes typed text to the remembered cell. The text lines are rebuilt from the banks by
 * Redraw, so a write shows once a redraw follows it.
 */
#include "devtools/VariableEditor.hpp"

#include <cstdio>

#include "core/Decimal.hpp"

namespace varnok {

namespace {

constexpr int kCellsPerPage = 500;
// The sizes depend on each other: 20 columns of 40 pixels fill 32 to 832, 25 rows of 16 pixels
// fill 20 to 420, and 20 times 25 is the 500 cells of a page.
constexpr int kValueColumns = 20, kValueRows = 25;
constexpr int kValueCellWidth = 40, kRowHeight = 16;
constexpr int kGridColumns = 50, kGridCellWidth = 16, kGridRows = 20;
constexpr int kTableLeft = 32, kTableRight = 832;
constexpr int kValueTop = 20, kValueBottom = 420;
constexpr int kGridTop = 40, kGridBottom = 440;
// The banks the tool writes through: V and S hold 1000 each here.
constexpr int kBankCells = 1000;

constexpr std::string_view kValueHeader =
    "    +0   +1   +2   +3   +4   +5   +6   +7   +8   +9  +10  +11  +12  +13  +14  +15  +16  "
    "+17  +18  +19";
constexpr std::string_view kGridHeader1 =
    "    +00                  +10                 +20                 +30                 +40";
constexpr std::string_view kGridHeader2 =
    "     0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 "
    "3 4 5 6 7 8 9";

// The buffer fits the formats used here, the longest being an 11-character negative number with
// its space; snprintf would cut off anything longer.
std::string Format(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

// Both arguments are kept as references and must outlive the editor. The first redraw fills the
// lines before any event arrives.
VariableEditor::VariableEditor(Variables& variables, const std::vector<std::string>& cgNames)
    : variables_(variables), cgNames_(cgNames) {
    Redraw();
}

bool VariableEditor::GridView() const {
    return view_ == VariableView::F || view_ == VariableView::E || view_ == VariableView::G;
}

// The selected cell number and the edit text stay as they are, so cell 54 picked in view F is V054
// to StoreEdit after a change to view V.
void VariableEditor::SelectView(VariableView view) {
    view_ = view;
    Redraw();
}

// Any page but 0 becomes 1, which keeps the last cell drawn at 999, inside the 1000 that ValueAt
// accepts.
void VariableEditor::SelectPage(int page) {
    page_ = page == 0 ? 0 : 1;
    Redraw();
}

std::optional<int> VariableEditor::HitTest(int x, int y) const {
    // The right and bottom edges belong to the next column and row, which
    // would wrap into the following row or run past the bank: they are out.
    if (x < kTableLeft || x >= kTableRight) return std::nullopt;
    if (GridView()) {
        if (y < kGridTop || y >= kGridBottom) return std::nullopt;
        // The point (100, 60) lies in row 20 / 16 = 1 and column 68 / 16 = 4, which is cell 54.
        return kGridColumns * ((y - kGridTop) / kRowHeight) + (x - kTableLeft) / kGridCellWidth;
    }
    if (y < kValueTop || y >= kValueBottom) return std::nullopt;
    // On page 1 the point (115, 40) gives 500, plus column 83 / 40 = 2, plus 20 for row 20 / 16 =
    // 1: cell 522.
    return page_ * kCellsPerPage + (x - kTableLeft) / kValueCellWidth +
           kValueColumns * ((y - kValueTop) / kRowHeight);
}

std::int32_t* VariableEditor::ValueAt(int cell) {
    if (cell < 0 || cell >= kBankCells) return nullptr;
    if (view_ == VariableView::V) return &variables_.V(cell);
    if (view_ == VariableView::S) return &variables_.S(cell);
    return nullptr;
}

const std::int32_t* VariableEditor::ValueAt(int cell) const {
    return const_cast<VariableEditor*>(this)->ValueAt(cell);
}

// Null in view G, whose bits live in a bank of their own, and in the integer views, where SetBit
// then changes nothing.
FlagBank<1024>* VariableEditor::SmallBank() {
    if (view_ == VariableView::F) return &variables_.f;
    if (view_ == VariableView::E) return &variables_.e;
    return nullptr;
}

void VariableEditor::SetBit(int cell, bool on) {
    // The banks ignore numbers beyond their size.
    if (view_ == VariableView::G) {
        on ? variables_.cgSeen.Set(cell) : variables_.cgSeen.Clear(cell);
    } else if (FlagBank<1024>* bank = SmallBank()) {
        on ? bank->Set(cell) : bank->Clear(cell);
    }
}

bool VariableEditor::BitAt(int cell) const {
    if (view_ == VariableView::G) return variables_.cgSeen.Test(cell);
    if (view_ == VariableView::F) return variables_.f.Test(cell);
    if (view_ == VariableView::E) return variables_.e.Test(cell);
    return false;
}

void VariableEditor::Press(int button, int x, int y) {
    const auto cell = HitTest(x, y);
    if (!cell) {
        paintMode_ = 0;
        return;
    }
    // 1 sets bits and 2 clears them; a button other than the left one clears. The mode lasts until
    // Release or until the pointer is found outside the table.
    paintMode_ = button == 1 ? 1 : 2;
    selectedCell_ = *cell;
    const bool left = paintMode_ == 1;
    if (GridView()) {
        SetBit(*cell, left);
        Redraw();
        return;
    }
    // The box is opened with a fixed "0" here, as there is no value to read; StoreEdit ignores
    // what is typed in this view.
    if (view_ == VariableView::T) {
        Redraw();
        editEnabled_ = true;
        editText_ = "0";
        return;
    }
    std::int32_t* value = ValueAt(*cell);
    // The edit text below is taken after this step, so a left press on a 7 stores 8 and offers
    // "8".
    if (value) *value += left ? 1 : -1;
    Redraw();
    editEnabled_ = true;
    editText_ = std::to_string(value ? *value : 0);
}

void VariableEditor::Move(int x, int y) {
    const auto cell = HitTest(x, y);
    if (!cell) {
        // Leaving the table ends the stroke: coming back with the button still held paints nothing
        // until the next press.
        paintMode_ = 0;
        return;
    }
    // Motion within one cell stops here, so a drag writes and redraws once per cell entered and
    // not once per event.
    if (*cell == hoverCell_) return;
    hoverCell_ = *cell;
    if (view_ == VariableView::G) {
        nameLabel_ = *cell < static_cast<int>(cgNames_.size())
                         ? cgNames_[static_cast<std::size_t>(*cell)]
                         : std::string(kUnregistered);
    } else {
        // The name is looked up by the enum's value, so kViewNames must keep the order of
        // VariableView. Cell 7 of view V reads "V007".
        nameLabel_ = std::string(kViewNames[static_cast<int>(view_)]) + Format("%03d", *cell);
    }
    if (GridView() && paintMode_ != 0) {
        SetBit(*cell, paintMode_ == 1);
        Redraw();
    }
}

std::string VariableEditor::ConversionError(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

// An empty result means there is nothing to report: either the value was stored or this view takes
// no typed value.
std::optional<std::string> VariableEditor::StoreEdit() {
    if (view_ != VariableView::V && view_ != VariableView::S) return std::nullopt;
    const auto value = ParseDecimal(editText_);
    if (!value) return ConversionError(editText_);
    // A cell chosen in another view may lie beyond this bank.
    if (std::int32_t* target = ValueAt(selectedCell_)) *target = *value;
    return std::nullopt;
}

// The table is not redrawn while typing, so it shows the old number until PressEnter or another
// redraw.
std::optional<std::string> VariableEditor::SetEditText(std::string_view text) {
    editText_ = text;
    return StoreEdit();
}

std::optional<std::string> VariableEditor::PressEnter() {
    auto error = StoreEdit();
    if (view_ == VariableView::V || view_ == VariableView::S) Redraw();
    return error;
}

void VariableEditor::Redraw() {
    ++redraws_;
    lines_.clear();
    if (GridView())
        DrawBitGrid();
    else
        DrawValueTable();
}

void VariableEditor::DrawValueTable() {
    std::string header = view_ == VariableView::V ? "VAL" : view_ == VariableView::S ? "SYS" : "";
    header += kValueHeader;
    lines_.push_back({0, 0, header});
    if (view_ == VariableView::T) return;
    for (int r = 0; r < kValueRows; ++r) {
        const int first = page_ * kCellsPerPage + kValueColumns * r;
        std::string row = Format("%03d ", first);
        // ValueAt cannot give null here: this runs for V and S alone, and the highest cell is 500
        // + 20 * 24 + 19 = 999. A value wider than four characters pushes the rest of its row to
        // the right.
        for (int c = 0; c < kValueColumns; ++c)
            row += Format(" %4d", *ValueAt(first + c));
        lines_.push_back({0, kValueTop + kRowHeight * r, std::move(row)});
    }
}

void VariableEditor::DrawBitGrid() {
    lines_.push_back({0, 0, std::string(kGridHeader1)});
    lines_.push_back({0, 20, std::string(kGridHeader2)});
    for (int i = 0; i < kGridRows; ++i) {
        std::string row = Format("%3d:", kGridColumns * i);
        // A mark takes two bytes, like a space and a digit of the header, so the columns line up
        // after the four characters of the row number.
        for (int j = 0; j < kGridColumns; ++j)
            row += BitAt(kGridColumns * i + j) ? kSetBit : kClearBit;
        lines_.push_back({0, kGridTop + kRowHeight * i, std::move(row)});
    }
}

}  // namespace varnok
