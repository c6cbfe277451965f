#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/Variables.hpp"

namespace varnok {

// Which bank the variable editor shows, in the order of its "View" buttons.
enum class VariableView : std::uint8_t { F, V, S, E, T, G };

// The variable editor: a table of one bank drawn as lines of text in an
// image, changed by clicking, dragging with a button held, or typing a
// value. It keeps no copy of the variables; every read and write goes to
// the banks. Texts are Shift-JIS.
class VariableEditor {
  public:
    // "変数エディタ"
    static constexpr std::string_view kCaption = "\x95\xcf\x90\x94\x83\x47\x83\x66\x83\x42\x83\x5e";
    // "未登録": a G cell beyond the end of the CG list.
    static constexpr std::string_view kUnregistered = "\x96\xa2\x93\x6f\x98\x5e";
    static constexpr std::string_view kSetBit = "\x81\xa1";    // "■"
    static constexpr std::string_view kClearBit = "\x81\xa0";  // "□"
    static constexpr int kImageWidth = 873, kImageHeight = 441;
    static constexpr int kImageTop = 40;  // the image's place in the window
    static constexpr std::string_view kViewNames[] = {"F", "V", "S", "E", "T", "G"};

    // `cgNames` is the CG viewer's picture list, by picture number.
    VariableEditor(Variables& variables, const std::vector<std::string>& cgNames);

    // One line of the table's text, at its top-left corner in the image.
    struct TextLine {
        int x = 0, y = 0;
        std::string text;
    };
    // What the image shows now: the header lines and the rows.
    const std::vector<TextLine>& Lines() const { return lines_; }
    // Grows with every redraw.
    std::uint32_t Redraws() const { return redraws_; }
    // Whether the view draws the bit grid (smaller text, 16-pixel cells).
    bool GridView() const;

    VariableView View() const { return view_; }
    int Page() const { return page_; }  // 0 for "+0", 1 for "+500"
    void SelectView(VariableView view);
    void SelectPage(int page);
    void Refresh() { Redraw(); }

    // The cell under a point of the image, if any.
    std::optional<int> HitTest(int x, int y) const;

    // The mouse on the image (image coordinates): button 1 left, 2 right.
    void Press(int button, int x, int y);
    void Move(int x, int y);
    void Release() { paintMode_ = 0; }

    // The edit box: typing stores the value at once in views V and S; a text
    // that is not a decimal integer leaves the variable as it was and gives
    // the message to show.
    bool EditEnabled() const { return editEnabled_; }
    const std::string& EditText() const { return editText_; }
    std::optional<std::string> SetEditText(std::string_view text);
    std::optional<std::string> PressEnter();

    const std::string& NameLabel() const { return nameLabel_; }
    int SelectedCell() const { return selectedCell_; }
    int PaintMode() const { return paintMode_; }
    int HoverCell() const { return hoverCell_; }

    // "'abc' is not a valid integer value", as the framework words it.
    static std::string ConversionError(std::string_view text);

  private:
    void Redraw();
    void DrawValueTable();
    void DrawBitGrid();
    std::int32_t* ValueAt(int cell);
    const std::int32_t* ValueAt(int cell) const;
    FlagBank<1024>* SmallBank();
    void SetBit(int cell, bool on);
    bool BitAt(int cell) const;
    std::optional<std::string> StoreEdit();

    Variables& variables_;
    const std::vector<std::string>& cgNames_;
    VariableView view_ = VariableView::F;
    int page_ = 0;
    int selectedCell_ = 0;
    int paintMode_ = 0;
    int hoverCell_ = -1;
    bool editEnabled_ = false;
    std::string editText_;
    std::string nameLabel_;
    std::vector<TextLine> lines_;
    std::uint32_t redraws_ = 0;
};

}  // namespace varnok
