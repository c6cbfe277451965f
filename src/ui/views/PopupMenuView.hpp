#pragma once

#include "platform/sdl/DialogViews.hpp"

namespace varnok {

class PopupMenu;

// A popup menu as a column of rows, one per visible item; a disabled item
// is greyed and cannot be chosen.
class PopupMenuView final : public DialogView {
  public:
    explicit PopupMenuView(PopupMenu& model) : model_(model) {}

    std::string Texts() const override;
    void DrawClient(float scale) override;
    void OnReturn() override;

  private:
    PopupMenu& model_;
};

}  // namespace varnok
