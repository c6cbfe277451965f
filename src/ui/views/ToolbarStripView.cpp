/*
 * Paints the toolbar strip with SDL, scaled from a layout 800 units wide. Draw fills the bar, then
 * asks Caption for each visible button's text as a texture and centres it on the face. Caption
 * renders a text once for a given pixel height and keeps the texture, which the view owns until
 * the height changes or the view ends.
 */
#include "ui/views/ToolbarStripView.hpp"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "core/ShiftJis.hpp"
#include "core/Utf8Decode.hpp"
#include "platform/sdl/BoxFont.hpp"
#include "ui/Toolbar.hpp"

namespace varnok {

ToolbarStripView::ToolbarStripView(const Toolbar& toolbar, FontLocator& fonts,
                                   std::function<bool()> enabled)
    : toolbar_(toolbar),
      fonts_(std::make_unique<BoxFontCache>(fonts)),
      enabled_(std::move(enabled)) {}

ToolbarStripView::~ToolbarStripView() {
    // SDL frees a renderer's textures along with the renderer, so this view must be destroyed
    // before the renderer is.
    for (CachedCaption& caption : captions_)
        if (caption.texture) SDL_DestroyTexture(caption.texture);
}

SDL_Texture* ToolbarStripView::Caption(SDL_Renderer& renderer, int index, int pixelHeight,
                                       int& width, int& height) {
    CachedCaption& cached = captions_[static_cast<std::size_t>(index)];
    // Height is the whole cache key, so a caption is expected to keep its text. A resized window
    // changes the height and leads to a new rendering.
    if (cached.texture && cached.pixelHeight == pixelHeight) {
        width = cached.width;
        height = cached.height;
        return cached.texture;
    }
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    // Clearing the entry first means that a failure further down leaves no pointer to the
    // destroyed texture, and the next Draw tries again.
    cached = {};
    const std::u32string text =
        DecodeUtf8(sjis::ToUtf8(toolbar_.buttons[static_cast<std::size_t>(index)].caption));
    BoxFont* font = fonts_->For(text, text);
    if (!font) return nullptr;
    const CoverageImage image = font->Render(text, pixelHeight);
    if (image.width <= 0 || image.height <= 0) return nullptr;
    // Coverage becomes the alpha byte over zero colour: 128 turns into 0x80000000,
    // half-transparent black.
    std::vector<std::uint32_t> pixels(image.coverage.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (static_cast<std::uint32_t>(image.coverage[i]) << 24);  // black ink
    SDL_Texture* texture = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    cached = {texture, pixelHeight, image.width, image.height};
    width = image.width;
    height = image.height;
    return texture;
}

void ToolbarStripView::Draw(SDL_Renderer& renderer, const SDL_Rect& pixels) {
    // The background is painted before the test for a shown toolbar, so a hidden toolbar still
    // leaves a plain bar.
    SDL_SetRenderDrawColor(&renderer, 212, 208, 200, 255);
    SDL_RenderFillRect(&renderer, &pixels);
    if (!toolbar_.shown) return;
    // A strip 1600 pixels wide gives a scale of 2 and captions 26 pixels high.
    const double scale = pixels.w / 800.0;
    // Without a callback the toolbar counts as usable.
    const bool usable = !enabled_ || enabled_();
    for (int i = 0; i < Toolbar::kButtonCount; ++i) {
        const Toolbar::Button& button = toolbar_.buttons[static_cast<std::size_t>(i)];
        if (!button.visible) continue;
        // Button rectangles have the strip's top at -kStripHeight, so adding that height below
        // makes them relative to the strip.
        const Rect r = Toolbar::ButtonRect(i);
        const SDL_Rect face{
            pixels.x + static_cast<int>(std::lround(r.x * scale)),
            pixels.y + static_cast<int>(std::lround((r.y + Toolbar::kStripHeight) * scale)),
            static_cast<int>(std::lround(r.width * scale)),
            static_cast<int>(std::lround(r.height * scale))};
        // A raised face: light top-left edges, dark bottom-right ones.
        SDL_SetRenderDrawColor(&renderer, 255, 255, 255, 255);
        // SDL draws both end points of a line, hence the -1: a face 40 wide from x = 10 ends at
        // 49.
        SDL_RenderDrawLine(&renderer, face.x, face.y, face.x + face.w - 1, face.y);
        SDL_RenderDrawLine(&renderer, face.x, face.y, face.x, face.y + face.h - 1);
        SDL_SetRenderDrawColor(&renderer, 128, 128, 128, 255);
        SDL_RenderDrawLine(&renderer, face.x, face.y + face.h - 1, face.x + face.w - 1,
                           face.y + face.h - 1);
        SDL_RenderDrawLine(&renderer, face.x + face.w - 1, face.y, face.x + face.w - 1,
                           face.y + face.h - 1);
        int width = 0, height = 0;
        SDL_Texture* text =
            Caption(renderer, i, static_cast<int>(std::lround(13 * scale)), width, height);
        if (!text) continue;
        // The cached texture keeps its last alpha, so it is set on each draw for both states.
        SDL_SetTextureAlphaMod(text, usable && button.enabled ? 255 : 96);
        const SDL_Rect at{face.x + (face.w - width) / 2, face.y + (face.h - height) / 2, width,
                          height};
        SDL_RenderCopy(&renderer, text, nullptr, &at);
    }
}

}  // namespace varnok
