#pragma once

#include "platform/sdl/DialogViews.hpp"

struct SDL_Renderer;

namespace varnok {

// The Dear ImGui views of the game's dialogs, picked by the model's kind.
// Views that show pictures make their textures in `renderer`; without one
// they show grey boxes in their place.
class GameDialogViews final : public DialogViews {
  public:
    explicit GameDialogViews(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    std::unique_ptr<DialogView> ViewFor(DialogModel& model) override;

  private:
    SDL_Renderer* renderer_;
};

}  // namespace varnok
