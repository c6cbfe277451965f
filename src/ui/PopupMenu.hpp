#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "platform/DialogModel.hpp"

namespace varnok {

// A popup menu: a column of items with captions, shown with its top-left
// corner at a point of the screen until the player chooses an item or
// closes it. The rows have a fixed layout in screen pixels, so that clicks
// can be placed on them without a window system; views draw the same rows.
class PopupMenu final : public DialogModel {
  public:
    struct Item {
        int id = 0;
        std::string caption;  // Shift-JIS
        bool enabled = true;
        bool visible = true;
    };
    static constexpr int kRowHeight = 22;
    static constexpr int kWidth = 200;

    PopupMenu(std::string_view name, std::vector<Item> items);

    // The menu's name in the state dump ("rightClick", "main").
    std::string_view Name() const { return name_; }
    std::string_view Title() const override { return {}; }
    int ClientWidth() const override { return kWidth; }
    int ClientHeight() const override { return VisibleCount() * kRowHeight; }

    // Opens the menu at `topLeft`, kept inside the 800 x 600 screen; nothing
    // is chosen or highlighted.
    void Open(Point topLeft);
    bool IsOpen() const { return open_; }
    bool Done() const override { return !open_; }
    Point TopLeft() const { return topLeft_; }

    // Return chooses the highlighted item; Cancel closes without a choice.
    void Accept() override;
    void Cancel() override { open_ = false; }
    void MoveFocus(int step) override { MoveHighlight(step); }

    const std::vector<Item>& Items() const { return items_; }
    void SetEnabled(int id, bool enabled);
    void SetVisible(int id, bool visible);
    // The item of `id`, or nullptr.
    const Item* Find(int id) const;

    // Rows count visible items only, top first.
    int VisibleCount() const;
    Rect RowRect(int row) const;
    // The index into Items() of the visible item under `at`, if any.
    std::optional<int> ItemAt(Point at) const;

    // Chooses Items()[index]: a disabled or hidden item is refused (false)
    // and the menu stays open; otherwise it closes with that choice.
    bool Choose(int index);
    // The id chosen since the last call, once.
    std::optional<int> TakeChosen();

    // The highlight (an index into Items(), or -1): moved by the keyboard
    // or a controller over the enabled visible items, set by hovering.
    int Highlighted() const { return highlighted_; }
    void Highlight(int index);
    void MoveHighlight(int step);

  private:
    bool Usable(int index) const;

    std::string name_;
    std::vector<Item> items_;
    Point topLeft_;
    bool open_ = false;
    std::optional<int> chosen_;
    int highlighted_ = -1;
};

}  // namespace varnok
