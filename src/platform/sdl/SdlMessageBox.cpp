/*
 * Draws a modal question or error box over the game's frame and waits for the answer. The
 * constructor lays the box out once in screen pixels; Run then alternates Draw with a wait for the
 * next event, which Handle turns into an answer, a change of button state or an event kept for the
 * game. Handle and Draw meet in hovered_, pressed_ and redraw_: the first sets them, the second
 * shows them. Text textures are made inside Draw, at the size the window then has, and reused
 * until that size changes. The handler at the end picks a font and runs one box per call.
 */
#include "platform/sdl/SdlMessageBox.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/Utf8Decode.hpp"
#include "platform/sdl/ViewMapping.hpp"

namespace varnok {

namespace {

constexpr std::u32string_view kOkLabel = U"OK";
constexpr std::u32string_view kCancelLabel = U"キャンセル";

// Long enough to cost nothing, short enough that a lost wake-up never shows.
constexpr int kWaitMs = 250;

// Alpha has an effect only while the renderer blends. Draw does so for the dimming and the shadow
// and paints everything else opaque.
struct Colour {
    std::uint8_t red, green, blue, alpha = 255;
};
constexpr Colour kDimming{0, 0, 0, 128};
constexpr Colour kShadow{0, 0, 0, 90};
constexpr Colour kPanelBorder{64, 64, 64};
constexpr Colour kPanelFace{246, 246, 246};
constexpr Colour kQuestionTitle{38, 70, 122};
constexpr Colour kErrorTitle{142, 36, 36};
constexpr Colour kCaptionInk{255, 255, 255};
constexpr Colour kTextInk{24, 24, 24};
constexpr Colour kButtonBorder{122, 122, 122};
constexpr Colour kButtonFace{226, 226, 226};
constexpr Colour kButtonHoverFace{224, 238, 252};
constexpr Colour kButtonPressedFace{198, 222, 246};
constexpr Colour kDefaultButtonBorder{0, 103, 192};

// Keyboard, mouse, touch, joystick and controller input: the box takes it
// all, so that nothing typed or clicked at the box reaches the game.
bool IsPlayerInput(std::uint32_t type) {
    // SDL numbers its keyboard and mouse events in one run, text input included. A keymap change
    // lies in that run but is no input, so it goes back to the game.
    if (type >= SDL_KEYDOWN && type <= SDL_MOUSEWHEEL) return type != SDL_KEYMAPCHANGED;
    if (type >= SDL_JOYAXISMOTION && type <= SDL_JOYBUTTONUP) return true;
    // The joystick and controller ranges stop at the button events: a device plugged in or removed
    // while the box is open counts as housekeeping and is handed back.
    if (type >= SDL_CONTROLLERAXISMOTION && type <= SDL_CONTROLLERBUTTONUP) return true;
    if (type >= SDL_CONTROLLERTOUCHPADDOWN && type <= SDL_CONTROLLERTOUCHPADUP) return true;
    return type >= SDL_FINGERDOWN && type <= SDL_MULTIGESTURE;
}

// A rectangle of the screen in output pixels.
Rect ScreenToOutput(const ViewMapping& view, Rect screen) {
    // The layout counts y from the top of the game screen, the view from the top of the toolbar
    // strip above it. With no strip the shift is 0.
    screen.y += view.stripHeight;
    return view.ToOutput(screen);
}

// Takes `by` off each side: {10, 10, 100, 20} inset by 2 becomes {12, 12, 96, 16}. A rectangle
// that is too small gets a negative size, which Fill skips if it is still so in output pixels.
Rect Inset(Rect rect, int by) {
    return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

// The right and bottom edges are outside: x 10 with width 80 covers 10 to 89. Rectangles that
// touch share no point, and an empty one contains none.
bool Contains(const Rect& rect, Point point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

void Fill(SDL_Renderer* renderer, const ViewMapping& view, Rect screen, Colour colour) {
    const Rect output = ScreenToOutput(view, screen);
    if (output.width <= 0 || output.height <= 0) return;
    const SDL_Rect rect{output.x, output.y, output.width, output.height};
    SDL_SetRenderDrawColor(renderer, colour.red, colour.green, colour.blue, colour.alpha);
    SDL_RenderFillRect(renderer, &rect);
}

// Text in `ink`, centred in `area` vertically and, if `centred`, across.
void DrawInk(SDL_Renderer* renderer, SDL_Texture* texture, Size size, Rect area, bool centred,
             Colour ink) {
    // Empty text and a texture that could not be made both arrive as null; the box then appears
    // without that text.
    if (!texture) return;
    // `size` is in output pixels like `area`, so the copy is not scaled. An area at x 100, 80
    // wide, puts a text 30 wide at 125.
    const int x = centred ? area.x + (area.width - size.width) / 2 : area.x;
    const SDL_Rect target{x, area.y + (area.height - size.height) / 2, size.width, size.height};
    SDL_SetTextureColorMod(texture, ink.red, ink.green, ink.blue);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

double TextPixelSize(const ViewMapping& view) {
    return static_cast<double>(view.Viewport().width) * MessageBoxLayout::kTextSize /
           ViewMapping::kScreenWidth;
}

}  // namespace

SdlMessageBox::SdlMessageBox(SdlPlatform& platform, BoxFont& font, MessageBoxKind kind,
                             std::string_view utf8Text, std::string_view utf8Caption)
    : platform_(platform), font_(font), kind_(kind) {
    // The order of the labels is the order of the button indices: OK must come first to match
    // kOkButton, the cancel label second to match kCancelButton.
    labels_.emplace_back(kOkLabel);
    if (kind == MessageBoxKind::Question) labels_.emplace_back(kCancelLabel);
    // Text is measured at kTextSize in screen pixels whatever the window's size, so line breaks
    // and button places stay the same when the window is resized; only the drawing scales.
    layout_ = LayOutMessageBox(DecodeUtf8(utf8Text), DecodeUtf8(utf8Caption), labels_,
                               [&font](char32_t character) {
                                   return font.AdvanceEm(character) * MessageBoxLayout::kTextSize;
                               });
}

SdlMessageBox::~SdlMessageBox() {
    DropTextures();
}

// Can be called repeatedly, since each entry is reset once destroyed. Setting texturePixelSize_ to
// 0 makes the next PrepareTextures build everything again.
void SdlMessageBox::DropTextures() {
    const auto drop = [](TextTexture& text) {
        if (text.texture) SDL_DestroyTexture(text.texture);
        text = {};
    };
    drop(caption_);
    for (TextTexture& line : lines_)
        drop(line);
    for (TextTexture& label : buttonLabels_)
        drop(label);
    lines_.clear();
    buttonLabels_.clear();
    texturePixelSize_ = 0;
}

SdlMessageBox::TextTexture SdlMessageBox::MakeTexture(std::u32string_view text, double pixelSize) {
    const CoverageImage image = font_.Render(text, pixelSize);
    if (image.width <= 0 || image.height <= 0) return {};
    // White ink whose alpha is the coverage; the colour comes from the
    // texture's colour modulation when drawn.
    std::vector<std::uint32_t> pixels(image.coverage.size());
    // Coverage goes into the top byte, the alpha of ARGB8888: 0x80 gives 0x80FFFFFF,
    // half-transparent white.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (static_cast<std::uint32_t>(image.coverage[i]) << 24) | 0xFFFFFFu;
    SDL_Texture* texture = SDL_CreateTexture(platform_.Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return {};
    // The pitch is four bytes a pixel with no padding, so the coverage must hold its rows packed,
    // width times height values in all.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, image.width, image.height};
}

void SdlMessageBox::PrepareTextures(double pixelSize) {
    // An exact comparison is enough: an unchanged view computes the same number again, and any
    // other size needs newly rendered text to stay sharp.
    if (pixelSize == texturePixelSize_) return;
    // The old textures must go first, because the loops below append to the vectors and Draw takes
    // a line's index as its row.
    DropTextures();
    caption_ = MakeTexture(layout_.caption, pixelSize);
    for (const std::u32string& line : layout_.lines)
        lines_.push_back(MakeTexture(line, pixelSize));
    for (const std::u32string& label : labels_)
        buttonLabels_.push_back(MakeTexture(label, pixelSize));
    // Must follow DropTextures, which sets the size to 0.
    texturePixelSize_ = pixelSize;
}

void SdlMessageBox::Draw() {
    SDL_Renderer* renderer = platform_.Renderer();
    // Repaints the whole game frame each time. Without it the half-transparent dimming would pile
    // up and darken the picture with every redraw.
    platform_.Render();
    const ViewMapping view = platform_.CurrentView();
    const Rect viewport = view.Viewport();
    if (viewport.width <= 0 || viewport.height <= 0) return;  // minimised: nothing to see
    SDL_BlendMode previousBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previousBlend);

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_Rect whole{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_SetRenderDrawColor(renderer, kDimming.red, kDimming.green, kDimming.blue, kDimming.alpha);
    SDL_RenderFillRect(renderer, &whole);
    const Rect& panel = layout_.panel;
    Fill(renderer, view, {panel.x + 4, panel.y + 4, panel.width, panel.height}, kShadow);

    // From here on each fill covers what lies beneath it, so borders are made by painting a full
    // rectangle and then a smaller one on top.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    Fill(renderer, view, panel, kPanelBorder);
    Fill(renderer, view, Inset(panel, 1), kPanelFace);
    const Rect& title = layout_.titleBar;
    // Leaves one pixel free at the left, top and right but keeps the bottom edge: a bar at y 100,
    // 20 high, is filled from 101 to 119.
    Fill(renderer, view, {title.x + 1, title.y + 1, title.width - 2, title.height - 1},
         kind_ == MessageBoxKind::Error ? kErrorTitle : kQuestionTitle);
    for (int i = 0; i < static_cast<int>(layout_.buttons.size()); ++i) {
        const Rect& button = layout_.buttons[i];
        const bool hovered = hovered_ == i;
        const bool isDefault = i == kOkButton;
        Fill(renderer, view, button, hovered || isDefault ? kDefaultButtonBorder : kButtonBorder);
        // The default button, the one Return presses, has a double border.
        const Rect face = Inset(button, isDefault ? 2 : 1);
        // The pressed look needs the pointer still on the pressed button. Dragging off it shows
        // the plain face again, just as a release there would not count as a click.
        Fill(renderer, view, face,
             hovered && pressed_ == i ? kButtonPressedFace
             : hovered                ? kButtonHoverFace
                                      : kButtonFace);
    }

    PrepareTextures(TextPixelSize(view));
    const auto draw = [&](const TextTexture& text, Rect screenArea, bool centred, Colour ink) {
        DrawInk(renderer, text.texture, {text.width, text.height}, ScreenToOutput(view, screenArea),
                centred, ink);
    };
    draw(caption_, layout_.captionArea, false, kCaptionInk);
    const Rect& text = layout_.textArea;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int top = text.y + static_cast<int>(i) * MessageBoxLayout::kLineHeight;
        draw(lines_[i], {text.x, top, text.width, MessageBoxLayout::kLineHeight}, false, kTextInk);
    }
    for (std::size_t i = 0; i < buttonLabels_.size() && i < layout_.buttons.size(); ++i)
        draw(buttonLabels_[i], layout_.buttons[i], true, kTextInk);
    // Gives back the mode found on entry. The early return for a minimised window comes before any
    // change, so it has nothing to restore.
    SDL_SetRenderDrawBlendMode(renderer, previousBlend);
}

// Gives the button's index, or -1 for none. ToScreen's result is compared with the layout
// directly, so the strip is not added here as it is for drawing.
int SdlMessageBox::ButtonAt(int windowX, int windowY) const {
    const ViewMapping view = platform_.CurrentView();
    const Rect viewport = view.Viewport();
    if (viewport.width <= 0 || viewport.height <= 0) return -1;
    const Point screen = view.ToScreen({windowX, windowY});
    for (int i = 0; i < static_cast<int>(layout_.buttons.size()); ++i)
        if (Contains(layout_.buttons[i], screen)) return i;
    return -1;
}

Point SdlMessageBox::ButtonCentreInWindow(int button) const {
    if (button < 0 || button >= static_cast<int>(layout_.buttons.size())) return {-1, -1};
    const ViewMapping view = platform_.CurrentView();
    if (view.output.width <= 0 || view.output.height <= 0) return {-1, -1};
    const Rect output = ScreenToOutput(view, layout_.buttons[button]);
    // Goes from output pixels back to window points: with a window 800 points wide and 1600 pixels
    // of output, pixel 700 is point 350. Multiplying first keeps the integer division from losing
    // the ratio.
    return {(output.x + output.width / 2) * view.window.width / view.output.width,
            (output.y + output.height / 2) * view.window.height / view.output.height};
}

Rect SdlMessageBox::PanelInOutput() const {
    return ScreenToOutput(platform_.CurrentView(), layout_.panel);
}

// An empty result keeps the box open. Cases that return consume their event; those that break
// reach the end, where the event is kept for the game and a redraw is asked for.
std::optional<bool> SdlMessageBox::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A key held down since before the box must not answer it.
            if (event.key.repeat != 0) return std::nullopt;
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                return true;
            if (event.key.keysym.sym == SDLK_ESCAPE) return false;
            return std::nullopt;
        case SDL_MOUSEMOTION: {
            const int button = ButtonAt(event.motion.x, event.motion.y);
            // Motion events come in great numbers; only a change of button is worth a new frame.
            if (button != hovered_) redraw_ = true;
            hovered_ = button;
            return std::nullopt;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            hovered_ = pressed_ = ButtonAt(event.button.x, event.button.y);
            redraw_ = true;
            return std::nullopt;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            // A click answers when pressed and released on the same button,
            // so that a release left over from before the box does nothing.
            const int button = ButtonAt(event.button.x, event.button.y);
            // Both values are -1 when press and release miss the buttons, so equality alone would
            // count that as a click.
            const bool clicked = button >= 0 && button == pressed_;
            hovered_ = button;
            pressed_ = -1;
            redraw_ = true;
            if (clicked) return button == kOkButton;
            return std::nullopt;
        }
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            break;
        // The textures do not survive a device reset; dropping them makes the next Draw render the
        // text again.
        case SDL_RENDER_DEVICE_RESET:
            DropTextures();
            break;
        default:
            if (IsPlayerInput(event.type)) return std::nullopt;
            break;
    }
    redraw_ = true;
    handedBack_.push_back(event);
    return std::nullopt;
}

bool SdlMessageBox::Run() {
    const int cursorShown = platform_.BeginModalLoop();
    // The pointer may already rest on a button with no motion event to report it. SDL's mouse
    // position is relative to the window with mouse focus, so it is used only when that is this
    // one.
    if (SDL_GetMouseFocus() == platform_.Window()) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        hovered_ = ButtonAt(x, y);
    }

    std::optional<bool> answer;
    redraw_ = true;
    while (!answer) {
        if (redraw_) {
            Draw();
            SDL_RenderPresent(platform_.Renderer());
            redraw_ = false;
        }
        // Ending the process answers no: the engine then ends on its own.
        if (platform_.TerminationRequested()) {
            // Leaves by break, not return, so that EndModalLoop still restores the cursor and
            // hands the kept events back.
            answer = false;
            break;
        }
        SDL_Event event;
        // A wait that times out draws nothing, but brings the loop round to look for a termination
        // request again.
        if (SDL_WaitEventTimeout(&event, kWaitMs) == 0) continue;
        answer = Handle(event);
    }

    platform_.EndModalLoop(cursorShown, handedBack_);
    return *answer;
}

SdlPlatform::MessageBoxHandler MakeDrawnMessageBoxHandler(SdlPlatform& platform) {
    // Shared because std::function may copy the handler: all copies then use one cache, and its
    // fonts last as long as any of them.
    auto fonts = std::make_shared<BoxFontCache>(platform.Fonts());
    return [&platform, fonts](bool question, std::string_view text, std::string_view caption) {
        std::u32string essential(kOkLabel);
        if (question) essential += kCancelLabel;
        BoxFont* font = fonts->For(DecodeUtf8(text) + DecodeUtf8(caption), essential);
        // This comes before the terminal output below because ShowErrorBox prints the message
        // itself; the other order would print it twice.
        if (!font) {
            if (question) return SdlPlatform::ShowConfirmBox(text, caption, platform.Window());
            SdlPlatform::ShowErrorBox(text, caption, platform.Window());
            return false;
        }
        // The lengths are passed to printf because a string_view need not end in a null character.
        if (!question) {
            // Also on the terminal, as SDL's error box does it.
            std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                         static_cast<int>(text.size()), text.data());
        }
        SdlMessageBox box(platform, *font,
                          question ? MessageBoxKind::Question : MessageBoxKind::Error, text,
                          caption);
        return box.Run();
    };
}

}  // namespace varnok
