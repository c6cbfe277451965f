/*
 * Ties a Dear ImGui context to an SDL window and renderer for a dialog. The constructor sets up
 * the style and fonts, then starts the backends. After that the caller feeds in events, calls
 * NewFrame, issues its widgets and calls RenderFrame, which relies on the context NewFrame made
 * current.
 */
#include "platform/sdl/ImGuiSession.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <cstdio>
#include <optional>

#include "core/Utf8Decode.hpp"
#include "platform/FontLocator.hpp"

namespace varnok {

namespace {

// Puts the input method's candidate window beside the edit line.
void PlaceInputMethod(int x, int y) {
    SDL_Rect rect{x, y, 1, 20};
    SDL_SetTextInputRect(&rect);
}

// The colours of the message boxes the engine draws, so that both look alike.
void ApplyStyle(ImGuiStyle& style, float scale) {
    // ImGui wants colour parts from 0 to 1, so an alpha of 90 becomes about 0.35.
    const auto rgb = [](int r, int g, int b, int a = 255) {
        return ImVec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    };
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_Text] = rgb(24, 24, 24);
    colours[ImGuiCol_WindowBg] = rgb(246, 246, 246);
    colours[ImGuiCol_Border] = rgb(64, 64, 64);
    colours[ImGuiCol_TitleBg] = rgb(38, 70, 122);
    colours[ImGuiCol_TitleBgActive] = rgb(38, 70, 122);
    colours[ImGuiCol_FrameBg] = rgb(255, 255, 255);
    colours[ImGuiCol_FrameBgHovered] = rgb(255, 255, 255);
    colours[ImGuiCol_FrameBgActive] = rgb(255, 255, 255);
    colours[ImGuiCol_Button] = rgb(226, 226, 226);
    colours[ImGuiCol_ButtonHovered] = rgb(224, 238, 252);
    colours[ImGuiCol_ButtonActive] = rgb(198, 222, 246);
    colours[ImGuiCol_TextSelectedBg] = rgb(0, 103, 192, 90);
    colours[ImGuiCol_NavHighlight] = rgb(0, 103, 192);
    style.WindowRounding = 0;
    style.FrameRounding = 0;
    style.WindowBorderSize = 1;
    style.FrameBorderSize = 1;
    style.WindowTitleAlign = {0, 0.5f};
    // Scaling multiplies the sizes already in the style, so it must run just once per style.
    style.ScaleAllSizes(scale);
}

}  // namespace

ImGuiSession::ImGuiSession(SDL_Window* window, SDL_Renderer* renderer, FontLocator& fonts,
                           std::string_view texts, float pixelSize) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ImeSetInputScreenPosFn = PlaceInputMethod;
    // Paddings and spacings grow with the font: a pixelSize of 26 doubles them.
    ApplyStyle(ImGui::GetStyle(), pixelSize / 13.0f);

    const std::optional<FontFile> font = fonts.JapaneseGothicFace(DecodeUtf8(texts));
    if (font) {
        // The stock Japanese ranges leave out rarer kanji, so the characters of `texts` are added
        // to them.
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesJapanese());
        builder.AddText(texts.data(), texts.data() + texts.size());
        // The atlas keeps only a pointer to the ranges, so they must live until Build has run.
        ImVector<ImWchar> ranges;
        builder.BuildRanges(&ranges);
        ImFontConfig config;
        config.FontNo = font->index;
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        // The stb builder draws the IPA faces more cleanly than FreeType here.
        io.Fonts->FontBuilderIO = ImFontAtlasGetBuilderForStbTruetype();
        io.Fonts->TexDesiredWidth = 2048;
        // Building here rather than at the first frame lets a font that fails to load or build
        // still be replaced by the default below.
        japaneseFont_ = io.Fonts->AddFontFromFileTTF(font->path.c_str(), pixelSize, &config,
                                                     ranges.Data) != nullptr &&
                        io.Fonts->Build();
        // Drops whatever was added, so that the default font starts from an empty atlas.
        if (!japaneseFont_) io.Fonts->Clear();
    }
    if (!japaneseFont_) {
        std::fprintf(stderr, "varnok: no Japanese font for the dialog; its text may not show\n");
        ImFontConfig config;
        config.SizePixels = pixelSize;
        io.Fonts->AddFontDefault(&config);
    }
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

ImGuiSession::~ImGuiSession() {
    // Another context may be current by now, and the backends find their state through the current
    // one. They shut down before the context that holds that state is destroyed.
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiSession::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

// The backends go first because ImGui::NewFrame reads the display size, time and input they
// supply.
void ImGuiSession::NewFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

// Only draws into the renderer; presenting the result is left to the caller.
void ImGuiSession::RenderFrame() {
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace varnok
