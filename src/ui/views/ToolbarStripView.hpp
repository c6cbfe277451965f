#pragma once

#include <array>
#include <functional>
#include <memory>

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;

namespace varnok {

class BoxFontCache;
class FontLocator;
class Toolbar;

// Draws the toolbar model into the strip above the screen: a flat bar with
// the shown buttons as raised faces and their captions; the captions are
// greyed while `enabled` says the toolbar cannot be used.
class ToolbarStripView {
  public:
    ToolbarStripView(const Toolbar& toolbar, FontLocator& fonts, std::function<bool()> enabled);
    ~ToolbarStripView();
    ToolbarStripView(const ToolbarStripView&) = delete;
    ToolbarStripView& operator=(const ToolbarStripView&) = delete;

    // `pixels` is the strip's place in the renderer's output.
    void Draw(SDL_Renderer& renderer, const SDL_Rect& pixels);

  private:
    SDL_Texture* Caption(SDL_Renderer& renderer, int index, int pixelHeight, int& width,
                         int& height);

    const Toolbar& toolbar_;
    std::unique_ptr<BoxFontCache> fonts_;
    std::function<bool()> enabled_;
    struct CachedCaption {
        SDL_Texture* texture = nullptr;
        int pixelHeight = 0, width = 0, height = 0;
    };
    std::array<CachedCaption, 5> captions_{};
};

}  // namespace varnok
