#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "platform/FontLocator.hpp"
#include "platform/Platform.hpp"
#include "platform/sdl/DialogViews.hpp"
#include "platform/sdl/RendererChoice.hpp"
#include "platform/sdl/SdlController.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/ViewMapping.hpp"

// Declared here so that including this header stays cheap and SDL-free.
struct SDL_Cursor;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace varnok {

struct SdlOptions {
    int windowScale = 1;          // initial size of the window, in multiples of 800 x 624
    bool integerScaling = false;  // scale the screen by whole multiples only
};

// The toolbar strip as a plain bar; `pixels` is its place in the window.
// Replaced by the toolbar of the dialog framework through SetStripPainter.
void DrawFlatToolbarStrip(SDL_Renderer& renderer, const SDL_Rect& pixels);

// The platform on a real desktop, through SDL 2: one resizable window showing
// the 800 x 600 display (with the 24-pixel toolbar strip above it when
// windowed), scaled with black margins; its input; message boxes; the clock.
class SdlPlatform final : public Platform {
  public:
    // Starts SDL video and opens the window, titled "起動中" until SetTitle.
    // `fonts` finds the faces of the boxes and dialogs drawn in the window.
    // Returns nullptr with a readable `error` when there is no display.
    static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options, SettingsStore& settings,
                                               std::unique_ptr<FontLocator> fonts,
                                               std::string* error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::uint64_t NowMs() override;
    void SleepMs(std::uint32_t milliseconds) override;
    bool PollEvent(InputEvent& event) override;
    bool WaitEvent(std::uint32_t timeoutMs) override;
    void Present(const Surface& display, Rect area) override;
    void SetTitle(std::string_view utf8Title) override;
    Size DesktopSize() override;
    Point WindowPosition() override;
    Size WindowSize() override;
    void MoveWindow(Point topLeft) override;
    bool SetWindowLayout(WindowLayout layout) override;
    bool Confirm(std::string_view utf8Text, std::string_view utf8Caption) override;
    void ShowError(std::string_view utf8Text, std::string_view utf8Caption) override;
    // Drawn with Dear ImGui over the game screen (SdlModalDialog.hpp), in the
    // view the dialog views give; a dialog without one is cancelled.
    void RunModalDialog(DialogModel& dialog, const std::function<void()>& keepRunning) override;
    // Drawn with Dear ImGui at `at` on the game screen (SdlPopupMenu.hpp).
    void ShowPopupMenu(DialogModel& menu, Point at,
                       const std::function<void()>& keepRunning) override;
    bool HasAudioOutput() override;
    std::unique_ptr<AudioDevice> OpenAudio(AudioSource& source,
                                           std::uint32_t preferredRate) override;
    bool WindowHasFocus() override;
    void SetCursorImage(const CursorImage* image) override;
    SettingsStore& Settings() override { return settings_; }

    // An error box that needs neither a window nor an initialised SDL, for
    // failures before the platform exists. Falls back to standard error.
    static void ShowErrorBox(std::string_view utf8Text, std::string_view utf8Caption,
                             SDL_Window* parent = nullptr);
    // SDL's own OK / キャンセル box; true for OK, false when it cannot be shown.
    static bool ShowConfirmBox(std::string_view utf8Text, std::string_view utf8Caption,
                               SDL_Window* parent = nullptr);

    // For the dialog framework, which draws into the same renderer (in output
    // pixels; CurrentView tells where the screen and the strip are) and needs
    // SDL's own events. An observer that returns true keeps the event from the
    // game. An empty painter brings back the flat strip.
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    WindowLayout Layout() const { return layout_; }
    // How the picture reaches the screen (RendererChoice.hpp).
    RendererPath Path() const { return path_; }
    ViewMapping CurrentView() const;
    void SetEventObserver(std::function<bool(const SDL_Event&)> observer);
    void SetStripPainter(std::function<void(SDL_Renderer&, const SDL_Rect&)> painter);
    // A panel beside and below the screen in the windowed layout: the window
    // grows by `extra` (times the window scale) and `painter` draws the
    // panel after the screen in every frame, in output pixels (CurrentView
    // tells where). An empty painter takes the panel away.
    void SetSidePanel(Size extra, std::function<void(SDL_Renderer&)> painter);

    // The views of the game's dialogs, which RunModalDialog draws. Without
    // them (as at the start) every dialog is cancelled.
    void SetDialogViews(std::unique_ptr<DialogViews> views) { views_ = std::move(views); }
    DialogViews* Views() const { return views_.get(); }
    FontLocator& Fonts() const { return *fonts_; }

    // Shows Confirm and ShowError boxes in place of SDL's own, whose X11
    // version draws Japanese text as garbage (its font is fixed to Latin-1).
    // `question` is true for Confirm; the answer of an error box is ignored.
    // The default is the box drawn in the window (SdlMessageBox.hpp); an
    // empty handler brings back SDL's own.
    using MessageBoxHandler =
        std::function<bool(bool question, std::string_view utf8Text, std::string_view utf8Caption)>;
    void SetMessageBoxHandler(MessageBoxHandler handler);

    // Draws the window as it stands and returns it as BGR pixels of the
    // output size (an empty surface when the renderer cannot be read).
    Surface ReadWindowPixels();

    // Draws the strip and the screen into the renderer without presenting,
    // for boxes drawn over them.
    void Render();
    // Starts a box's or dialog's own event loop: the window shown, raised and
    // with a cursor. Returns the cursor state to give EndModalLoop.
    int BeginModalLoop();
    // Ends a box's or dialog's own event loop: the cursor as it was, the game
    // shown again, and the window's own events the loop kept (resizes, focus
    // changes) back in the queue in order, for the game to see.
    void EndModalLoop(int cursorShown, std::vector<SDL_Event>& keptEvents);

  private:
    struct WindowPlacement {
        Point position;
        Size size;
    };

    SdlPlatform(const SdlOptions& options, SettingsStore& settings,
                std::unique_ptr<FontLocator> fonts);
    bool Open(std::string* error);
    bool CreateMainWindow(std::string* error);
    bool CreateRenderer(std::string* error);
    bool CreateScreenTexture();
    // Shows the changed area alone, on the software path; false when the
    // whole window must be drawn instead.
    bool PresentArea(Rect area);
    void ReportFirstFrame();
    bool ApplyLayout(WindowLayout layout);
    void RememberWindowedPlacement();
    void HandleHousekeeping(const SDL_Event& event);
    // Observes, handles and translates one event of SDL's queue.
    void TakeSdlEvent(const SDL_Event& event);
    void Redraw();

    SettingsStore& settings_;
    std::unique_ptr<FontLocator> fonts_;
    std::unique_ptr<DialogViews> views_;
    int windowScale_ = 1;
    bool integerScaling_ = false;
    bool videoStarted_ = false;
    bool audioTried_ = false;
    bool audioStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screenTexture_ = nullptr;
    RendererPath path_ = RendererPath::Gpu;
    bool firstFrameReported_ = false;
    // What the window shows of the display, so that a lost texture can be
    // filled again without waiting for the game to present.
    Surface frame_{ViewMapping::kScreenWidth, ViewMapping::kScreenHeight};
    WindowLayout layout_ = WindowLayout::Windowed;
    WindowPlacement windowed_;
    InputQueue pending_;
    bool controllersStarted_ = false;
    std::unique_ptr<ControllerInput> controllers_;
    // Colour cursors made from the game's cursor pictures, by picture.
    std::map<const CursorImage*, SDL_Cursor*> cursors_;
    std::function<bool(const SDL_Event&)> eventObserver_;
    std::function<void(SDL_Renderer&, const SDL_Rect&)> stripPainter_;
    std::function<void(SDL_Renderer&)> panelPainter_;
    Size panelExtra_;
    MessageBoxHandler messageBoxHandler_;
};

}  // namespace varnok
