#include "text/TextWindow.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "graphics/DisplayFade.hpp"
#include "platform/Platform.hpp"
#include "text/GlyphSource.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

TextWindow::TextWindow(Engine& engine, GlyphSource& glyphs) : painter(glyphs), engine_(engine) {}

bool TextWindow::FullScreenMode() const {
    return engine_.variables.S()[150] != 0;
}

TextWindow::Layout TextWindow::CurrentLayout() const {
    const GameConfig& config = engine_.config;
    if (FullScreenMode()) {
        const auto& l = config.textLayouts[1];
        return {l.x, l.y, l.pitchX, l.pitchY, l.columns, l.rows};
    }
    const auto& l = config.textLayouts[0];
    return {
        config.textWindowX + l.x, config.textWindowY + l.y, l.pitchX, l.pitchY, l.columns, l.rows};
}

void TextWindow::ShowScreenArea(Rect area) {
    CopyRect(engine_.scene.screen, area.x, area.y, engine_.display, area.x, area.y, area.width,
             area.height);
    engine_.platform.Present(engine_.display, area);
}

void TextWindow::SetTextColour(std::uint32_t colour) {
    engine_.variables.S(37) = static_cast<std::int32_t>(colour);
    painter.FillTextColour(colour);
}

std::uint32_t TextWindow::PaletteColour(int number) {
    // Windows colour values: red in the low byte.
    static constexpr std::uint32_t kPalette[8] = {0,        0x008000, 0x0000FF, 0x800080,
                                                  0x00FFFF, 0xFF0000, 0xFFFF00, 0xC0C0C0};
    return kPalette[number & 7];
}

void TextWindow::ApplyFont() {
    // Wide spacing changes the pitch only: glyphs are always rendered at the
    // configured size. What changes the cells is a new face, weight or size.
    const PlayerSettings& s = engine_.settings;
    if (fontReady_ && s.fontName == fontName_ && s.fontBold == fontBold_ &&
        s.fontSize == painter.FontSize())
        return;
    fontReady_ = true;
    fontName_ = s.fontName;
    fontBold_ = s.fontBold;
    painter.SelectFace(s.fontName, s.fontBold == 1);
    painter.SetFontSize(s.fontSize);
    painter.PrecacheGlyphs();
    painter.FillTextColour(static_cast<std::uint32_t>(engine_.variables.S()[37]));
}

void TextWindow::ResetPageState() {
    MessageFlow& message = engine_.message;
    engine_.textPage.Clear();
    message.wide = false;
    message.colourNumber = 0;
    message.pageChars = 0;
    message.justWrapped = false;
}

bool TextWindow::FadeDisplay(const Surface& older, const Surface& newer, int step, int periodMs,
                             bool clickEnds) {
    const int request = CrossfadeDisplay(engine_, older, newer, {0, step, periodMs}, clickEnds);
    // Closing the window was asked for while the fade ran: ask now.
    if (request == 2) engine_.Close();
    return request != 0;
}

void TextWindow::OpenWindow() {
    if (engine_.textWindowOpen) return;
    Scene& scene = engine_.scene;
    scene.previousScreen.CopyFrom(scene.screen);
    engine_.textWindowOpen = true;
    scene.BuildScreen();
    if (engine_.shell.skipMode == 0 && FadeDisplay(scene.previousScreen, scene.screen, 8, 10, true))
        engine_.StopVoiceAfterClick();
    engine_.display.CopyFrom(scene.screen);
    engine_.PresentDisplay();
    engine_.textPage.blank = true;
}

void TextWindow::CloseWindow() {
    MessageFlow& message = engine_.message;
    message.wide = false;
    message.colourNumber = 0;
    engine_.textPage.row = 0;
    engine_.textPage.column = 0;
    if (!engine_.textWindowOpen) return;
    Scene& scene = engine_.scene;
    if (engine_.shell.skipMode == 0 && FadeDisplay(scene.screen, scene.scene, 8, 10, true))
        engine_.StopVoiceAfterClick();
    engine_.display.CopyFrom(scene.scene);
    scene.screen.CopyFrom(scene.scene);
    engine_.PresentDisplay();
    InvalidateWindowImage();
    engine_.textWindowOpen = false;
    engine_.textPage.blank = true;
}

void TextWindow::ClearPage() {
    ResetPageState();
    SetTextColour(kWhite);
    Scene& scene = engine_.scene;
    if (FullScreenMode()) {
        if (engine_.textWindowOpen) {
            scene.screen.CopyFrom(scene.fullScreen);
            // The on-screen buttons are drawn here once they exist.
            RedrawPage();
        } else {
            scene.previousScreen.CopyFrom(scene.screen);
            scene.screen.CopyFrom(scene.fullScreen);
            if (engine_.shell.skipMode == 0)
                FadeDisplay(scene.previousScreen, scene.screen, 24, 40, false);
            engine_.textWindowOpen = true;
        }
        engine_.display.CopyFrom(scene.screen);
        engine_.PresentDisplay();
    } else {
        const Rect window = WindowArea();
        if (!engine_.textWindowOpen) {
            engine_.textWindowOpen = true;
            BuildWindowImage();
        }
        CopyWindowImageToScreen();
        ShowScreenArea(window);
        engine_.message.speakerName.Clear();
    }
    // The pending wipe pattern's name is the overlay's name field.
    scene.overlayName.Clear();
    ApplyFont();
}

void TextWindow::SetWindowOpenFlag(bool open) {
    ResetPageState();
    engine_.textWindowOpen = open;
}

void TextWindow::SetTextMode(int mode) {
    SetTextColour(kWhite);
    Variables& v = engine_.variables;
    if (mode != v.S(150)) {
        ResetPageState();
        // Leaving full-screen text redraws the skip and auto buttons once
        // they exist; entering it recomposes the scene, as presenting does.
        v.S(150) = v.S(150) == 1 ? 0 : 1;
        engine_.scene.PresentScene(6);
    }
    InvalidateWindowImage();
}

}  // namespace varnok
