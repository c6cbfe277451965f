#pragma once

#include "platform/sdl/DialogViews.hpp"

namespace varnok {

// The Dear ImGui views of the game's dialogs, picked by the model's kind.
class GameDialogViews final : public DialogViews {
  public:
    std::unique_ptr<DialogView> ViewFor(DialogModel& model) override;
};

}  // namespace varnok
