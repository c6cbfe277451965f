/*
 * Runs a DialogModel as a popup menu over the game screen, in an event loop of its own that ends
 * once the model is done. The constructor converts the game-screen position to window coordinates
 * and opens the ImGui session; Run then alternates between draining SDL's queue through Handle and
 * painting through DrawFrame. Return and the A button only set returnPending_, which the next
 * frame passes to the view. Events that are not player input gather in handedBack_ and go to
 * EndModalLoop.
 */
#include "platform/sdl/SdlPopupMenu.hpp"

#include <SDL.h>
#include <imgui.h>

#include <cmath>
#include <string>

#include "platform/DialogModel.hpp"
#include "platform/sdl/DialogViews.hpp"
#include "platform/sdl/ImGuiSession.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kKeepRunningMs = 15;
constexpr std::uint32_t kFrameMs = 10;
constexpr float kTextSize = 13;

// Relies on the numeric order of SDL's event types. SDL_KEYMAPCHANGED lies between the key and
// mouse events but is no input, hence the exception.
bool IsPlayerInput(std::uint32_t type) {
    if (type >= SDL_KEYDOWN && type <= SDL_MOUSEWHEEL) return type != SDL_KEYMAPCHANGED;
    if (type >= SDL_JOYAXISMOTION && type <= SDL_CONTROLLERBUTTONUP) return true;
    return type >= SDL_FINGERDOWN && type <= SDL_MULTIGESTURE;
}

}  // namespace

SdlPopupMenu::SdlPopupMenu(SdlPlatform& platform, DialogModel& model, Point at)
    : platform_(platform), model_(model) {
    if (DialogViews* views = platform_.Views()) view_ = views->ViewFor(model_);
    const ViewMapping view = platform_.CurrentView();
    const Rect viewport = view.Viewport();
    // Mouse events come in window units, the viewport in output pixels. With a window 800 wide, an
    // output of 1600 and a viewport filling it, this is 0.5 and scale_ is 1600 / 800 * 0.5 = 1.
    const float outputToWindow =
        view.output.width > 0 ? static_cast<float>(view.window.width) / view.output.width : 1.0f;
    scale_ = static_cast<float>(viewport.width) / ViewMapping::kScreenWidth * outputToWindow;
    if (!(scale_ > 0)) scale_ = 1;
    left_ = viewport.x * outputToWindow + at.x * scale_;
    // The strip height is in unscaled screen pixels, so it is added before scaling: strip 24, at.y
    // 100 and scale 2 give 248 below the viewport's top.
    top_ = viewport.y * outputToWindow + (view.stripHeight + at.y) * scale_;
    width_ = model_.ClientWidth() * scale_;
    height_ = model_.ClientHeight() * scale_;
    // Without a view there is no session; Run must cancel before Handle or DrawFrame would use
    // either.
    if (!view_) return;
    session_ =
        std::make_unique<ImGuiSession>(platform_.Window(), platform_.Renderer(), platform_.Fonts(),
                                       view_->Texts(), std::round(kTextSize * scale_));
}

SdlPopupMenu::~SdlPopupMenu() = default;

bool SdlPopupMenu::Inside(int windowX, int windowY) const {
    return windowX >= left_ && windowX < left_ + width_ && windowY >= top_ &&
           windowY < top_ + height_;
}

void SdlPopupMenu::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Repeats of a held key skip the shortcuts below but still reach ImGui.
            if (event.key.repeat != 0) break;
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                model_.Cancel();
                return;
            }
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                // Kept for DrawFrame, since the view's OnReturn runs inside the open ImGui window.
                returnPending_ = true;
                return;
            }
            if (event.key.keysym.sym == SDLK_UP || event.key.keysym.sym == SDLK_DOWN) {
                model_.MoveFocus(event.key.keysym.sym == SDLK_UP ? -1 : 1);
                return;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // A chooses, B closes, the pad moves the highlight.
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    returnPending_ = true;
                    return;
                case SDL_CONTROLLER_BUTTON_B:
                    model_.Cancel();
                    return;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    model_.MoveFocus(event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP ? -1
                                                                                           : 1);
                    return;
                default:
                    return;
            }
        case SDL_MOUSEBUTTONDOWN:
            // A right click, or any click beside the menu, closes it.
            if (event.button.button == SDL_BUTTON_RIGHT ||
                !Inside(event.button.x, event.button.y)) {
                model_.Cancel();
                return;
            }
            break;
        case SDL_QUIT:
            model_.Cancel();
            // Kept as well, so the game still sees the quit after the menu has closed.
            handedBack_.push_back(event);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                model_.Cancel();
                handedBack_.push_back(event);
                return;
            }
            break;
        default:
            break;
    }
    session_->ProcessEvent(event);
    // A resize, for example, is both processed by ImGui here and handed back.
    if (!IsPlayerInput(event.type)) handedBack_.push_back(event);
}

void SdlPopupMenu::DrawFrame() {
    session_->NewFrame();
    ImGui::SetNextWindowPos({left_, top_}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({width_, height_}, ImGuiCond_Always);
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
    const bool open = ImGui::Begin(
        "###popupMenu", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    if (open) {
        view_->DrawClient(scale_);
        if (returnPending_) {
            returnPending_ = false;
            view_->OnReturn();
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    // The game screen goes first, so the menu lands on top of it before both are presented.
    platform_.Render();
    session_->RenderFrame();
    SDL_RenderPresent(platform_.Renderer());
}

void SdlPopupMenu::Run(const std::function<void()>& keepRunning) {
    if (!view_) {
        model_.Cancel();
        return;
    }
    const int cursorShown = platform_.BeginModalLoop();
    std::uint64_t lastKept = SDL_GetTicks64();
    while (!model_.Done()) {
        SDL_Event event;
        // Done is tested before polling, so events behind the one that closed the menu stay in
        // SDL's queue.
        while (!model_.Done() && SDL_PollEvent(&event) != 0)
            Handle(event);
        if (model_.Done()) break;
        DrawFrame();
        const std::uint64_t now = SDL_GetTicks64();
        // Limits the callback, not the frames: with passes at 10 and 20 ms it runs at 20.
        if (now - lastKept >= kKeepRunningMs) {
            lastKept = now;
            if (keepRunning) keepRunning();
        }
        SDL_Delay(kFrameMs);
    }
    platform_.EndModalLoop(cursorShown, handedBack_);
}

}  // namespace varnok
