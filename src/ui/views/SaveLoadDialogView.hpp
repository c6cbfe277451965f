#pragma once

#include <array>
#include <cstdint>

#include "platform/sdl/DialogViews.hpp"

namespace varnok {

class SaveLoadDialog;

// The save and load list: the caption, the list of slots with clickable
// column headings, the comment line and the buttons.
class SaveLoadDialogView final : public DialogView {
  public:
    explicit SaveLoadDialogView(SaveLoadDialog& model);

    std::string Texts() const override;
    void DrawClient(float scale) override;
    void OnReturn() override;

  private:
    void LoadCommentFromModel();
    void DrawList(float scale);

    SaveLoadDialog& model_;
    std::array<char, 96> comment_{};  // UTF-8
    std::uint32_t seenRevision_ = 0;
};

}  // namespace varnok
