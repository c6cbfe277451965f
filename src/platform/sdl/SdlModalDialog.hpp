#pragma once

#include <functional>
#include <vector>

#include "platform/sdl/SdlPlatform.hpp"

union SDL_Event;

namespace varnok {

class DialogModel;
class DialogView;
class ImGuiSession;

// Runs a dialog model with its Dear ImGui view (the one the platform's
// DialogViews give for it) over the game screen, dimmed, in the game window,
// until the model is done. The dialog's client area is laid out on the
// 800 x 600 screen and centred on it, so it scales with the window. Return
// presses the default button; Escape, the window's close button and a quit
// request cancel. Every 15 ms or so `keepRunning` is called so the game's
// timer and music go on. Window events are handed back to the game's queue
// afterwards; player input stays with the dialog.
class SdlModalDialog {
  public:
    SdlModalDialog(SdlPlatform& platform, DialogModel& model);
    ~SdlModalDialog();
    SdlModalDialog(const SdlModalDialog&) = delete;
    SdlModalDialog& operator=(const SdlModalDialog&) = delete;

    void Run(const std::function<void()>& keepRunning);

  private:
    void Handle(const SDL_Event& event);
    void DrawFrame();

    SdlPlatform& platform_;
    DialogModel& model_;
    std::unique_ptr<DialogView> view_;
    std::unique_ptr<ImGuiSession> session_;
    float screenToWindow_ = 1;  // window points per screen pixel
    bool returnPending_ = false;
    std::vector<SDL_Event> handedBack_;
};

}  // namespace varnok
