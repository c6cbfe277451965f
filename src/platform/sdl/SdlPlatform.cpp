#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "core/CursorImage.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlMessageBox.hpp"
#include "platform/sdl/SdlModalDialog.hpp"
#include "platform/sdl/SdlPopupMenu.hpp"

namespace varnok {

namespace {

constexpr int kScreenWidth = ViewMapping::kScreenWidth;
constexpr int kScreenHeight = ViewMapping::kScreenHeight;
constexpr int kToolbarStripHeight = ViewMapping::kToolbarStripHeight;
constexpr int kMaxWindowScale = 16;
// The window may shrink to a quarter of its natural size, never to nothing.
constexpr int kMinimumWindowWidth = kScreenWidth / 4;
constexpr int kMinimumWindowHeight = (kScreenHeight + kToolbarStripHeight) / 4;

SDL_Rect ToSdlRect(Rect rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

std::string SdlErrorText() {
    const char* text = SDL_GetError();
    return text != nullptr && *text != '\0' ? text : "no reason given";
}

// The largest scale not above `wanted` at which the windowed view fits the
// usable desktop, so that a large --window-scale does not open a window
// bigger than the screen.
int FittingScale(int wanted) {
    int scale = std::clamp(wanted, 1, kMaxWindowScale);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
    while (scale > 1 && (kScreenWidth * scale > usable.w ||
                         (kScreenHeight + kToolbarStripHeight) * scale > usable.h))
        --scale;
    return scale;
}

// Without a display SDL falls back to a video driver that draws nowhere; a
// game would then run unseen. Those drivers count only when asked for by name
// (SDL_VIDEODRIVER), as tests do.
bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy") return true;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return requested != nullptr && *requested != '\0';
}

// Whether the kernel has a GPU driver: without one, OpenGL can only be a
// software rasteriser, and asking for it would load it.
bool HasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

// The GL_RENDERER string of the renderer's OpenGL context, empty when the
// renderer does not draw with OpenGL.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
    const std::string_view name(info.name);
    if (name != "opengl" && name != "opengles2" && name != "opengles") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

void DrawFlatToolbarStrip(SDL_Renderer& renderer, const SDL_Rect& pixels) {
    // The colour of a classic Windows button face.
    SDL_SetRenderDrawColor(&renderer, 212, 208, 200, 255);
    SDL_RenderFillRect(&renderer, &pixels);
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, SettingsStore& settings,
                                                 std::unique_ptr<FontLocator> fonts,
                                                 std::string* error) {
    if (!fonts) {
        if (error) *error = "no font locator for the window's boxes and dialogs";
        return nullptr;
    }
    // One close click must reach the game once: as the window's close event,
    // not also as the quit event SDL would add for its last window.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Termination signals are the program's (TerminationSignals.hpp): as
    // SDL's quit event they would only open the quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = "SDL cannot start video: " + SdlErrorText();
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options, settings, std::move(fonts)));
    platform->videoStarted_ = true;
    // Game controllers are optional: without the subsystem the game simply
    // has none.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        platform->controllersStarted_ = true;
        platform->controllers_ = std::make_unique<ControllerInput>();
    }
    if (!HasRealDisplay()) {
        if (error) *error = "SDL found no display, only its off-screen video driver";
        return nullptr;
    }
    if (!platform->Open(error)) return nullptr;
    return platform;
}

SdlPlatform::SdlPlatform(const SdlOptions& options, SettingsStore& settings,
                         std::unique_ptr<FontLocator> fonts)
    : settings_(settings),
      fonts_(std::move(fonts)),
      windowScale_(options.windowScale),
      integerScaling_(options.integerScaling) {}

SdlPlatform::~SdlPlatform() {
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (const auto& [image, cursor] : cursors_)
        if (cursor) SDL_FreeCursor(cursor);
    if (screenTexture_) SDL_DestroyTexture(screenTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    controllers_.reset();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlPlatform::CreateMainWindow(std::string* error) {
    window_ = SDL_CreateWindow("起動中", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * windowScale_,
                               (kScreenHeight + kToolbarStripHeight) * windowScale_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = "SDL cannot open a window: " + SdlErrorText();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
    return true;
}

bool SdlPlatform::CreateRenderer(std::string* error) {
    // No vsync: the game paces its own frames, and a present that waits for
    // the display would slow transitions that present many times a tick.
    const auto requested = RequestedRendererPath(SDL_getenv("VARNOK_RENDERER"));
    const char* sdlChoice = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool sdlChosen = sdlChoice != nullptr && *sdlChoice != '\0';
    RendererPath path =
        requested.value_or(HasGpuDevice() ? RendererPath::Gpu : RendererPath::Software);
    // A renderer named through SDL's own variable is taken as it is.
    if (sdlChosen && !requested) path = RendererPath::Gpu;
    if (path == RendererPath::Gpu) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ && !requested && !sdlChosen &&
            IsSoftwareRasteriser(OpenGlRendererName(renderer_))) {
            // OpenGL without a GPU behind it: start again on a window that
            // never had a GL context.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (!CreateMainWindow(error)) return false;
        }
    }
    if (!renderer_) {
        // The window's surface straight to the display server, not copied
        // through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        if (error) *error = "SDL cannot draw into the window: " + SdlErrorText();
        return false;
    }
    SDL_RendererInfo info;
    path_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0
                ? RendererPath::Software
                : RendererPath::Gpu;
    return true;
}

bool SdlPlatform::Open(std::string* error) {
    windowScale_ = FittingScale(windowScale_);
    if (!CreateMainWindow(error) || !CreateRenderer(error)) return false;
    if (!CreateScreenTexture()) {
        if (error) *error = "SDL cannot create the screen texture: " + SdlErrorText();
        return false;
    }
    RememberWindowedPlacement();
    messageBoxHandler_ = MakeDrawnMessageBoxHandler(*this);
    // Typed characters, including those composed with the input method.
    SDL_StartTextInput();
    Redraw();
    return true;
}

bool SdlPlatform::CreateScreenTexture() {
    if (screenTexture_) SDL_DestroyTexture(screenTexture_);
    // BGR24 is an array format: bytes blue, green, red in memory, exactly the
    // layout of a Surface row.
    screenTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGR24,
                                       SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (!screenTexture_) return false;
    SDL_UpdateTexture(screenTexture_, nullptr, frame_.Row(0), static_cast<int>(frame_.Stride()));
    return true;
}

std::uint64_t SdlPlatform::NowMs() {
    return SDL_GetTicks64();
}

void SdlPlatform::SleepMs(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

ViewMapping SdlPlatform::CurrentView() const {
    ViewMapping view;
    SDL_GetWindowSize(window_, &view.window.width, &view.window.height);
    if (SDL_GetRendererOutputSize(renderer_, &view.output.width, &view.output.height) != 0)
        view.output = view.window;
    view.stripHeight = layout_ == WindowLayout::Windowed ? kToolbarStripHeight : 0;
    if (layout_ == WindowLayout::Windowed && panelPainter_) {
        view.panelWidth = panelExtra_.width;
        view.panelHeight = panelExtra_.height;
    }
    view.integerScaling = integerScaling_;
    return view;
}

void SdlPlatform::Render() {
    const ViewMapping view = CurrentView();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (view.stripHeight > 0) {
        const SDL_Rect strip = ToSdlRect(view.ToOutput({0, 0, kScreenWidth, view.stripHeight}));
        if (stripPainter_)
            stripPainter_(*renderer_, strip);
        else
            DrawFlatToolbarStrip(*renderer_, strip);
    }
    // Filtering only helps between whole scales; at a whole scale it would
    // just blur the pixels.
    SDL_SetTextureScaleMode(screenTexture_,
                            view.IsWholeScale() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect screen =
        ToSdlRect(view.ToOutput({0, view.stripHeight, kScreenWidth, kScreenHeight}));
    SDL_RenderCopy(renderer_, screenTexture_, nullptr, &screen);
    if (view.panelWidth > 0 || view.panelHeight > 0) panelPainter_(*renderer_);
}

void SdlPlatform::Redraw() {
    Render();
    SDL_RenderPresent(renderer_);
}

int SdlPlatform::BeginModalLoop() {
    const std::uint32_t flags = SDL_GetWindowFlags(window_);
    if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window_);
    if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    const int cursorShown = SDL_ShowCursor(SDL_QUERY);
    SDL_ShowCursor(SDL_ENABLE);
    return cursorShown;
}

void SdlPlatform::EndModalLoop(int cursorShown, std::vector<SDL_Event>& keptEvents) {
    if (cursorShown >= 0) SDL_ShowCursor(cursorShown);
    Render();
    SDL_RenderPresent(renderer_);
    // The loop's waits leave the end mark of their poll cycle in the queue:
    // behind it the game's next poll would stop short of the kept events.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    for (SDL_Event& event : keptEvents)
        SDL_PushEvent(&event);
    keptEvents.clear();
}

void SdlPlatform::Present(const Surface& display, Rect area) {
    // The part of `area` that both the display and the screen have.
    const std::int64_t left = std::max<std::int64_t>(area.x, 0);
    const std::int64_t top = std::max<std::int64_t>(area.y, 0);
    const std::int64_t right = std::min<std::int64_t>(
        {static_cast<std::int64_t>(area.x) + area.width, display.Width(), kScreenWidth});
    const std::int64_t bottom = std::min<std::int64_t>(
        {static_cast<std::int64_t>(area.y) + area.height, display.Height(), kScreenHeight});
    if (left < right && top < bottom) {
        const auto x = static_cast<int>(left), y = static_cast<int>(top);
        const auto width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
        for (int row = y; row < y + height; ++row)
            std::memcpy(frame_.Row(row) + x * 3, display.Row(row) + x * 3,
                        static_cast<std::size_t>(width) * 3);
        const SDL_Rect changed{x, y, width, height};
        SDL_UpdateTexture(screenTexture_, &changed, frame_.Row(y) + x * 3,
                          static_cast<int>(frame_.Stride()));
        if (PresentArea({x, y, width, height})) {
            ReportFirstFrame();
            return;
        }
    }
    Redraw();
    ReportFirstFrame();
}

void SdlPlatform::ReportFirstFrame() {
    // For measuring start-up from outside (bench/window_at_rest.py): the
    // moment the game's first frame was sent, on the monotonic clock.
    if (firstFrameReported_) return;
    firstFrameReported_ = true;
    if (SDL_getenv("VARNOK_REPORT_FIRST_FRAME") == nullptr) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "varnok: first frame at %.3f ms (%s renderer)\n",
                 std::chrono::duration<double, std::milli>(now).count(),
                 path_ == RendererPath::Software ? "software" : "gpu");
}

bool SdlPlatform::PresentArea(Rect area) {
    if (path_ != RendererPath::Software) return false;
    const ViewMapping view = CurrentView();
    const Rect logical{area.x, area.y + view.stripHeight, area.width, area.height};
    SDL_Rect sent = ToSdlRect(view.ToOutput(logical));
    if (view.IsWholeScale()) {
        // Whole output pixels per screen pixel: the area maps exactly.
        SDL_SetTextureScaleMode(screenTexture_, SDL_ScaleModeNearest);
        const SDL_Rect source = ToSdlRect(area);
        SDL_RenderCopy(renderer_, screenTexture_, &source, &sent);
    } else {
        // Filtered scaling reaches a pixel beyond the area's edge; the
        // screen is scaled whole and a margin around the area sent.
        SDL_SetTextureScaleMode(screenTexture_, SDL_ScaleModeLinear);
        const SDL_Rect screen =
            ToSdlRect(view.ToOutput({0, view.stripHeight, kScreenWidth, kScreenHeight}));
        SDL_RenderCopy(renderer_, screenTexture_, nullptr, &screen);
        SDL_Rect grown{sent.x - 2, sent.y - 2, sent.w + 4, sent.h + 4};
        if (!SDL_IntersectRect(&grown, &screen, &sent)) return true;
    }
    if (SDL_RenderFlush(renderer_) != 0) return false;
    // The software renderer draws into the window's surface; sending only
    // this rectangle of it is its present.
    return SDL_UpdateWindowSurfaceRects(window_, &sent, 1) == 0;
}

void SdlPlatform::HandleHousekeeping(const SDL_Event& event) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        // Every texture is gone; the copy of the frame brings the screen back.
        CreateScreenTexture();
        Redraw();
        return;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET) {
        Redraw();
        return;
    }
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            Redraw();
            break;
        default:
            break;
    }
}

void SdlPlatform::TakeSdlEvent(const SDL_Event& sdlEvent) {
    if (eventObserver_ && eventObserver_(sdlEvent)) return;
    HandleHousekeeping(sdlEvent);
    if (controllers_ && controllers_->Handle(sdlEvent, pending_)) return;
    TranslateSdlEvent(sdlEvent, CurrentView(), pending_);
}

bool SdlPlatform::PollEvent(InputEvent& event) {
    for (;;) {
        if (pending_.Pop(event)) return true;
        SDL_Event sdlEvent;
        if (SDL_PollEvent(&sdlEvent) == 0) return false;
        TakeSdlEvent(sdlEvent);
    }
}

bool SdlPlatform::WaitEvent(std::uint32_t timeoutMs) {
    // SDL blocks on the display connection here; the window's own events
    // (exposure, resizes) are handled on the way and do not end the wait.
    const std::uint64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        if (!pending_.Empty()) return true;
        const std::uint64_t now = NowMs();
        if (now >= deadline) return false;
        SDL_Event sdlEvent;
        if (SDL_WaitEventTimeout(&sdlEvent, static_cast<int>(deadline - now)) != 0)
            TakeSdlEvent(sdlEvent);
    }
}

void SdlPlatform::SetTitle(std::string_view utf8Title) {
    SDL_SetWindowTitle(window_, std::string(utf8Title).c_str());
}

Size SdlPlatform::DesktopSize() {
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 ||
        SDL_GetDisplayBounds(display, &bounds) == 0)
        return {bounds.w, bounds.h};
    return {kScreenWidth, kScreenHeight + kToolbarStripHeight};
}

Size SdlPlatform::WindowSize() {
    Size size{kScreenWidth, kScreenHeight + kToolbarStripHeight};
    if (window_ != nullptr) SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

Point SdlPlatform::WindowPosition() {
    Point position;
    SDL_GetWindowPosition(window_, &position.x, &position.y);
    return position;
}

void SdlPlatform::MoveWindow(Point topLeft) {
    SDL_SetWindowPosition(window_, topLeft.x, topLeft.y);
}

void SdlPlatform::RememberWindowedPlacement() {
    SDL_GetWindowPosition(window_, &windowed_.position.x, &windowed_.position.y);
    SDL_GetWindowSize(window_, &windowed_.size.width, &windowed_.size.height);
}

bool SdlPlatform::ApplyLayout(WindowLayout layout) {
    switch (layout) {
        case WindowLayout::Windowed:
            if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowResizable(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.size.width, windowed_.size.height);
            SDL_SetWindowPosition(window_, windowed_.position.x, windowed_.position.y);
            return true;
        case WindowLayout::BorderlessCorner: {
            if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
            SDL_Rect bounds{0, 0, 0, 0};
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowResizable(window_, SDL_FALSE);
            SDL_SetWindowSize(window_, kScreenWidth * windowScale_, kScreenHeight * windowScale_);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            return true;
        }
        case WindowLayout::FullScreen:
            // The desktop's own resolution; the display mode is never changed.
            return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    return false;
}

bool SdlPlatform::SetWindowLayout(WindowLayout layout) {
    if (layout == layout_) return true;
    const WindowLayout previous = layout_;
    if (previous == WindowLayout::Windowed) RememberWindowedPlacement();
    const bool applied = ApplyLayout(layout);
    if (applied)
        layout_ = layout;
    else
        ApplyLayout(previous);
    Redraw();
    return applied;
}

bool SdlPlatform::Confirm(std::string_view utf8Text, std::string_view utf8Caption) {
    if (messageBoxHandler_) return messageBoxHandler_(true, utf8Text, utf8Caption);
    return ShowConfirmBox(utf8Text, utf8Caption, window_);
}

bool SdlPlatform::ShowConfirmBox(std::string_view utf8Text, std::string_view utf8Caption,
                                 SDL_Window* parent) {
    const std::string text(utf8Text), caption(utf8Caption);
    constexpr int kOk = 1, kCancel = 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOk, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "キャンセル"},
    };
    // SDL has no question icon; the information box is the nearest.
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 parent,
                                 caption.c_str(),
                                 text.c_str(),
                                 static_cast<int>(std::size(buttons)),
                                 buttons,
                                 nullptr};
    int pressed = kCancel;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // Without a box there is no answer; not going ahead is the safe one.
        std::fprintf(stderr, "varnok: cannot ask \"%s\": %s\n", text.c_str(),
                     SdlErrorText().c_str());
        return false;
    }
    return pressed == kOk;  // closing the box gives -1: no
}

void SdlPlatform::ShowError(std::string_view utf8Text, std::string_view utf8Caption) {
    if (messageBoxHandler_) {
        messageBoxHandler_(false, utf8Text, utf8Caption);
        return;
    }
    ShowErrorBox(utf8Text, utf8Caption, window_);
}

void SdlPlatform::ShowErrorBox(std::string_view utf8Text, std::string_view utf8Caption,
                               SDL_Window* parent) {
    const std::string text(utf8Text), caption(utf8Caption);
    // Also on the terminal, where the text is readable whatever the box can
    // draw, and where it still arrives when no box can be shown.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), parent);
}

void SdlPlatform::ShowPopupMenu(DialogModel& menu, Point at,
                                const std::function<void()>& keepRunning) {
    SdlPopupMenu(*this, menu, at).Run(keepRunning);
}

void SdlPlatform::RunModalDialog(DialogModel& dialog, const std::function<void()>& keepRunning) {
    SdlModalDialog(*this, dialog).Run(keepRunning);
}

bool SdlPlatform::HasAudioOutput() {
    if (!audioTried_) {
        audioTried_ = true;
        audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return audioStarted_ && SDL_GetNumAudioDevices(0) > 0;
}

std::unique_ptr<AudioDevice> SdlPlatform::OpenAudio(AudioSource& source,
                                                    std::uint32_t preferredRate) {
    if (!HasAudioOutput()) return nullptr;
    return SdlAudioDevice::Open(source, preferredRate);
}

bool SdlPlatform::WindowHasFocus() {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlPlatform::SetEventObserver(std::function<bool(const SDL_Event&)> observer) {
    eventObserver_ = std::move(observer);
}

void SdlPlatform::SetSidePanel(Size extra, std::function<void(SDL_Renderer&)> painter) {
    panelPainter_ = std::move(painter);
    panelExtra_ = panelPainter_ ? extra : Size{};
    if (layout_ != WindowLayout::Windowed) return;
    const int width = (kScreenWidth + panelExtra_.width) * windowScale_;
    const int height = (kScreenHeight + kToolbarStripHeight + panelExtra_.height) * windowScale_;
    SDL_SetWindowSize(window_, width, height);
    windowed_.size = {width, height};
}

void SdlPlatform::SetStripPainter(std::function<void(SDL_Renderer&, const SDL_Rect&)> painter) {
    stripPainter_ = std::move(painter);
    Redraw();
}

void SdlPlatform::SetMessageBoxHandler(MessageBoxHandler handler) {
    messageBoxHandler_ = std::move(handler);
}

Surface SdlPlatform::ReadWindowPixels() {
    Render();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return {};
    Surface pixels(width, height);
    const int status =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_BGR24, pixels.Bytes().data(),
                             static_cast<int>(pixels.Stride()));
    SDL_RenderPresent(renderer_);
    if (status != 0) return {};
    return pixels;
}

void SdlPlatform::SetCursorImage(const CursorImage* image) {
    if (!image) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        return;
    }
    auto found = cursors_.find(image);
    if (found == cursors_.end()) {
        SDL_Cursor* cursor = nullptr;
        const std::size_t bytes = static_cast<std::size_t>(image->width) * image->height * 4;
        if (image->width > 0 && image->height > 0 && image->rgba.size() >= bytes) {
            // SDL copies the pixels into the cursor, so the surface may go at once.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(image->rgba.data()), image->width, image->height, 32,
                image->width * 4, SDL_PIXELFORMAT_RGBA32);
            if (surface) {
                cursor = SDL_CreateColorCursor(surface, image->hotspotX, image->hotspotY);
                SDL_FreeSurface(surface);
            }
        }
        found = cursors_.emplace(image, cursor).first;
    }
    SDL_SetCursor(found->second ? found->second : SDL_GetDefaultCursor());
}

}  // namespace varnok
