#pragma once

#include <array>
#include <memory>

struct SDL_Renderer;
union SDL_Event;

namespace varnok {

class DeveloperPanel;
class ImGuiSession;
class SdlPlatform;

// Draws the developer panel beside and below the game screen with Dear
// ImGui, every frame, and the variable editor while it is open; takes the
// window's events that land on them. Buttons that open a tool only ask for
// it (DeveloperPanel's requests): the engine opens it at its next tick.
class DeveloperPanelView {
  public:
    DeveloperPanelView(SdlPlatform& platform, DeveloperPanel& panel);
    ~DeveloperPanelView();
    DeveloperPanelView(const DeveloperPanelView&) = delete;
    DeveloperPanelView& operator=(const DeveloperPanelView&) = delete;

    // True when the event is the panel's and the game must not see it.
    bool TakeEvent(const SDL_Event& event);
    void Draw(SDL_Renderer& renderer);

  private:
    void DrawPanel(float scale, float originX, float originY);
    void DrawVariableEditor(float scale);

    SdlPlatform& platform_;
    DeveloperPanel& panel_;
    std::unique_ptr<ImGuiSession> session_;
    std::array<char, 64> watchEdit_{};
    std::array<char, 32> valueEdit_{};
    bool pointerOnPanel_ = false;
};

}  // namespace varnok
