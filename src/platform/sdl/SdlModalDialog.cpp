/*
 * Runs a dialog model in the game window with Dear ImGui until the model reports that it is done.
 * Each pass of Run hands the waiting SDL events to Handle, builds and presents one frame in
 * DrawFrame, and calls `keepRunning` when enough time has passed. Handle cancels the model itself
 * or passes events to the ImGui session, but Return is only noted there and acted on inside the
 * next frame. Without a view there is no session either, and Run cancels at once.
 */
#include "platform/sdl/SdlModalDialog.hpp"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ShiftJis.hpp"
#include "platform/DialogModel.hpp"
#include "platform/sdl/DialogViews.hpp"
#include "platform/sdl/ImGuiSession.hpp"

namespace varnok {

namespace {

// Checked once a pass, after a sleep of kFrameMs. If passes take 10 ms, the call comes on the
// second one, 20 ms after the last.
constexpr std::uint32_t kKeepRunningMs = 15;
constexpr std::uint32_t kFrameMs = 10;
// Screen pixels: the dialog's text size and its title bar.
constexpr float kTextSize = 13;
constexpr float kTitleBarHeight = 20;

// Decides only what is withheld from the game afterwards; the ImGui session is given both kinds of
// event.
bool IsPlayerInput(std::uint32_t type) {
    if (type >= SDL_KEYDOWN && type <= SDL_MOUSEWHEEL) return type != SDL_KEYMAPCHANGED;
    if (type >= SDL_JOYAXISMOTION && type <= SDL_CONTROLLERBUTTONUP) return true;
    if (type >= SDL_CONTROLLERTOUCHPADDOWN && type <= SDL_CONTROLLERTOUCHPADUP) return true;
    return type >= SDL_FINGERDOWN && type <= SDL_MULTIGESTURE;
}

}  // namespace

SdlModalDialog::SdlModalDialog(SdlPlatform& platform, DialogModel& model)
    : platform_(platform), model_(model) {
    if (DialogViews* views = platform_.Views()) view_ = views->ViewFor(model_);
    const ViewMapping view = platform_.CurrentView();
    const Rect viewport = view.Viewport();
    // Is 1 where points and pixels agree, and 0.5 for a window of 800 points with 1600 pixels of
    // output. A viewport at two pixels per screen pixel then gives a screenToWindow_ of 1.
    const float outputToWindow =
        view.output.width > 0 ? static_cast<float>(view.window.width) / view.output.width : 1.0f;
    // The view may hold the developer panel beside the screen: the dialog
    // keeps the game screen's scale, not the whole view's.
    screenToWindow_ =
        static_cast<float>(viewport.width) / std::max(view.LogicalWidth(), 1) * outputToWindow;
    // Written as a negation so that a value that is not a number is caught along with zero and
    // below.
    if (!(screenToWindow_ > 0)) screenToWindow_ = 1;
    // Handle and DrawFrame use session_ without a check; Run keeps them from being reached when
    // there is no view.
    if (!view_) return;
    std::string texts = sjis::ToUtf8(model_.Title()) + view_->Texts();
    // The font gets a whole size: at a scale of 1.5, 13 becomes 19.5 and is rounded to 20.
    session_ =
        std::make_unique<ImGuiSession>(platform_.Window(), platform_.Renderer(), platform_.Fonts(),
                                       texts, std::round(kTextSize * screenToWindow_));
}

// Defined here because the header only declares the view and session classes, and unique_ptr needs
// the full types to delete them.
SdlModalDialog::~SdlModalDialog() = default;

void SdlModalDialog::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Only a fresh press cancels. The repeats of an Escape already held down go on to
            // ImGui like other keys.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_ESCAPE) {
                model_.Cancel();
                return;
            }
            // Return is kept from ImGui and left for DrawFrame, since the view's answer to it
            // belongs inside an ImGui frame.
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                // A key held down since before the dialog must not answer it.
                if (event.key.repeat == 0) returnPending_ = true;
                return;
            }
            break;
        // The request is used up by the dialog: it is not handed back, so the game does not see it
        // again afterwards.
        case SDL_QUIT:
            model_.Cancel();
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                model_.Cancel();
                return;
            }
            break;
        default:
            break;
    }
    session_->ProcessEvent(event);
    if (!IsPlayerInput(event.type)) handedBack_.push_back(event);
}

void SdlModalDialog::DrawFrame() {
    session_->NewFrame();
    const ViewMapping view = platform_.CurrentView();
    const Rect viewport = view.Viewport();
    const float outputToWindow =
        view.output.width > 0 ? static_cast<float>(view.window.width) / view.output.width : 1.0f;
    const float scale = screenToWindow_;
    // The centre of the screen and its strip, without the developer panel,
    // in window points.
    const float logicalToOutput =
        static_cast<float>(viewport.width) / std::max(view.LogicalWidth(), 1);
    const float centreX =
        (viewport.x + ViewMapping::kScreenWidth / 2.0f * logicalToOutput) * outputToWindow;
    const float centreY =
        (viewport.y + (ViewMapping::kScreenHeight + view.stripHeight) / 2.0f * logicalToOutput) *
        outputToWindow;
    const ImVec2 size{model_.ClientWidth() * scale,
                      (model_.ClientHeight() + kTitleBarHeight) * scale};
    // The pivot of one half puts the window's middle at this point. Setting it every frame keeps
    // the dialog centred when the game window changes size.
    ImGui::SetNextWindowPos({centreX, centreY}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::SetNextWindowFocus();
    // The caption in white on the blue title bar; the client in dark ink.
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    // ImGui takes a window's identity from the part after the three hash signs, so the title may
    // change without making a new window.
    const std::string title = sjis::ToUtf8(model_.Title()) + "###dialog";
    const bool open = ImGui::Begin(
        title.c_str(), nullptr,
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
            ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
    // Begin has drawn the title bar by now, so white ends here and does not reach the client area.
    ImGui::PopStyleColor();
    if (open) {
        view_->DrawClient(scale);
        // Comes after DrawClient, so the controls have handled this frame's input before the
        // default button acts.
        if (returnPending_) {
            returnPending_ = false;
            view_->OnReturn();
        }
    }
    // ImGui wants End after every Begin, even one that returned false.
    ImGui::End();

    SDL_Renderer* renderer = platform_.Renderer();
    // The game's frame is painted anew and dimmed before ImGui draws, so the dialog itself stays
    // at full brightness and the dimming does not add up.
    platform_.Render();
    SDL_BlendMode previousBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previousBlend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 128);
    const SDL_Rect whole{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderFillRect(renderer, &whole);
    SDL_SetRenderDrawBlendMode(renderer, previousBlend);
    session_->RenderFrame();
    SDL_RenderPresent(renderer);
}

void SdlModalDialog::Run(const std::function<void()>& keepRunning) {
    if (!view_) {
        // A dialog without a view (or a program that gave the platform no
        // views) cannot be answered: leave it unchanged.
        model_.Cancel();
        return;
    }
    const int cursorShown = platform_.BeginModalLoop();

    std::uint64_t lastKept = SDL_GetTicks64();
    // The first call comes before the first frame, so the game does not also wait for that to be
    // drawn.
    if (keepRunning) keepRunning();
    while (!model_.Done()) {
        SDL_Event event;
        // Stops at the event that ends the dialog; those behind it stay in SDL's queue for the
        // game.
        while (!model_.Done() && SDL_PollEvent(&event) != 0)
            Handle(event);
        if (model_.Done()) break;
        if (platform_.TerminationRequested()) {
            model_.Cancel();
            break;
        }
        DrawFrame();
        const std::uint64_t now = SDL_GetTicks64();
        if (now - lastKept >= kKeepRunningMs) {
            // Counts from now, not from when the call was due, so a slow frame is not followed by
            // a burst of calls to catch up.
            lastKept = now;
            if (keepRunning) keepRunning();
        }
        SDL_Delay(kFrameMs);
    }

    // Every way out of the loop ends here, which pairs BeginModalLoop and returns the kept events
    // to the queue.
    platform_.EndModalLoop(cursorShown, handedBack_);
}

}  // namespace varnok
