#pragma once

#include <string>
#include <string_view>

struct ImGuiContext;
struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace varnok {

class FontLocator;

// A Dear ImGui context drawing into the game window's renderer, for the time
// one dialog is open. Its font is the Japanese Gothic face `fonts` finds for
// `texts`, at `pixelSize`, with the kana and common kanji and every
// character of `texts` (UTF-8) in its atlas. Settings are never written to an
// imgui.ini file.
class ImGuiSession {
  public:
    ImGuiSession(SDL_Window* window, SDL_Renderer* renderer, FontLocator& fonts,
                 std::string_view texts, float pixelSize);
    ~ImGuiSession();
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;

    // False when no Japanese face was found: ImGui's own font stands in.
    bool HasJapaneseFont() const { return japaneseFont_; }

    void ProcessEvent(const SDL_Event& event);
    void NewFrame();
    // Draws the frame built since NewFrame into the renderer (no present).
    void RenderFrame();

  private:
    ImGuiContext* context_ = nullptr;
    bool japaneseFont_ = false;
};

}  // namespace varnok
