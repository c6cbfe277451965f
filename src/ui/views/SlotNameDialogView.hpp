#pragma once

#include <array>

#include "platform/sdl/DialogViews.hpp"

namespace varnok {

class SlotNameDialog;

// The recollection slot's name dialog: the prompt, the edit line and the
// buttons OK and Cancel. Characters without a Shift-JIS form are not taken.
class SlotNameDialogView final : public DialogView {
  public:
    explicit SlotNameDialogView(SlotNameDialog& model);

    std::string Texts() const override;
    void DrawClient(float scale) override;
    void OnReturn() override;

  private:
    SlotNameDialog& model_;
    std::array<char, 160> edit_{};  // UTF-8
    bool focusEdit_ = true;
};

}  // namespace varnok
