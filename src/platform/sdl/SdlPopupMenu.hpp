#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Surface.hpp"
#include "platform/sdl/SdlPlatform.hpp"

union SDL_Event;

namespace varnok {

class DialogModel;
class DialogView;
class ImGuiSession;

// Runs a popup menu's Dear ImGui view with its top-left corner at a point of
// the game screen, without a title bar and without dimming the game, until
// the model is done: an item chosen, or the menu closed by Escape, a right
// click, a click beside it, or the window's close button. `keepRunning` is
// called every 15 ms or so, as the modal dialogs do.
class SdlPopupMenu {
  public:
    SdlPopupMenu(SdlPlatform& platform, DialogModel& model, Point at);
    ~SdlPopupMenu();
    SdlPopupMenu(const SdlPopupMenu&) = delete;
    SdlPopupMenu& operator=(const SdlPopupMenu&) = delete;

    void Run(const std::function<void()>& keepRunning);

  private:
    void Handle(const SDL_Event& event);
    void DrawFrame();
    bool Inside(int windowX, int windowY) const;

    SdlPlatform& platform_;
    DialogModel& model_;
    std::unique_ptr<DialogView> view_;
    std::unique_ptr<ImGuiSession> session_;
    float scale_ = 1;                                    // window points per screen pixel
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // in window points
    bool returnPending_ = false;
    std::vector<SDL_Event> handedBack_;
};

}  // namespace varnok
