#pragma once

#include <array>
#include <cstdint>

#include "platform/sdl/DialogViews.hpp"

namespace varnok {

class PlayerNameDialog;

// The player-name dialog: two lines of text, the family-name edit line and
// the buttons ＯＫ and デフォルト. Characters without a Shift-JIS form are not
// taken into the edit line.
class PlayerNameDialogView final : public DialogView {
  public:
    explicit PlayerNameDialogView(PlayerNameDialog& model);

    std::string Texts() const override;
    void DrawClient(float scale) override;
    void OnReturn() override;

  private:
    void LoadEditFromModel();

    PlayerNameDialog& model_;
    std::array<char, 64> edit_{};  // UTF-8
    std::uint32_t seenRevision_ = 0;
    bool focusEdit_ = true;
};

}  // namespace varnok
