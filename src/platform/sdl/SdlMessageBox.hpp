#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "platform/sdl/BoxFont.hpp"
#include "platform/sdl/MessageBoxLayout.hpp"
#include "platform/sdl/SdlPlatform.hpp"

struct SDL_Texture;
union SDL_Event;

namespace varnok {

enum class MessageBoxKind {
    Error,     // one button, "OK"
    Question,  // "OK" and "キャンセル"
};

// A modal message box drawn by the engine inside its own window, over the
// last presented frame, dimmed: SDL's own box cannot draw Japanese on X11.
// The panel is laid out on the 800 x 600 screen and drawn in output pixels,
// so that it scales with the window and its text stays sharp.
//
// Return answers OK, Escape cancels (an error box too), a click on a button
// answers with it, and a request to close the window cancels. The box waits
// for events without pumping the engine: the game's timer and music stand
// still while it is open.
class SdlMessageBox {
  public:
    static constexpr int kOkButton = 0;
    static constexpr int kCancelButton = 1;

    SdlMessageBox(SdlPlatform& platform, BoxFont& font, MessageBoxKind kind,
                  std::string_view utf8Text, std::string_view utf8Caption);
    ~SdlMessageBox();
    SdlMessageBox(const SdlMessageBox&) = delete;
    SdlMessageBox& operator=(const SdlMessageBox&) = delete;

    // Shows the box until it is answered: true for OK. Brings a hidden or
    // minimised window back first. Events that are not input (window and
    // renderer housekeeping) are handed back to the queue afterwards.
    bool Run();

    // One frame of the box into the renderer, without presenting it.
    void Draw();

    // Where the centre of `button` is in window points (mouse coordinates),
    // and the panel in output pixels, for the window as it is now.
    Point ButtonCentreInWindow(int button) const;
    Rect PanelInOutput() const;

  private:
    // The text of the box drawn at one output size, as textures.
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    std::optional<bool> Handle(const SDL_Event& event);
    int ButtonAt(int windowX, int windowY) const;
    void PrepareTextures(double pixelSize);
    void DropTextures();
    TextTexture MakeTexture(std::u32string_view text, double pixelSize);

    SdlPlatform& platform_;
    BoxFont& font_;
    MessageBoxKind kind_;
    std::vector<std::u32string> labels_;
    MessageBoxLayout layout_;
    int hovered_ = -1;
    int pressed_ = -1;
    bool redraw_ = true;
    std::vector<SDL_Event> handedBack_;
    double texturePixelSize_ = 0;
    TextTexture caption_;
    std::vector<TextTexture> lines_;
    std::vector<TextTexture> buttonLabels_;
};

// The handler SdlPlatform shows Confirm and ShowError with by default: this
// box, with a face looked up at the first box and kept; SDL's own box only
// when no font with Japanese can be loaded.
SdlPlatform::MessageBoxHandler MakeDrawnMessageBoxHandler(SdlPlatform& platform);

}  // namespace varnok
