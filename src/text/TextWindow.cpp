/*
 * Opens, clears and closes the text window and switches it between window and full-screen text.
 * The open flag, cursor and text mode live in the shared game state, while the scene's surfaces
 * hold the pictures. Opening and closing fade the display from the old picture to the new one
 * unless skipping, then show the final one whole. Font settings are noted by ApplyFont and acted
 * on by EnsureFont at the first drawing.
 */
#include "text/TextWindow.hpp"

#include <algorithm>

#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/DisplayFade.hpp"
#include "graphics/Scene.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/format/GameConfig.hpp"
#include "sound/SoundSystem.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"
#include "text/GlyphSource.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

TextWindow::TextWindow(const TextParts& parts, GlyphSource& glyphs)
    : painter(glyphs), parts_(parts) {}

bool TextWindow::FullScreenMode() const {
    return parts_.state.variables.S(SystemValue::FullScreenText) != 0;
}

// Full-screen origins are absolute; window origins are relative to the window. With textWindowX 20
// and l.x 30 the text starts at 50.
TextWindow::Layout TextWindow::CurrentLayout() const {
    const GameConfig& config = parts_.config;
    if (FullScreenMode()) {
        const auto& l = config.textLayouts[1];
        return {l.x, l.y, l.pitchX, l.pitchY, l.columns, l.rows};
    }
    const auto& l = config.textLayouts[0];
    return {
        config.textWindowX + l.x, config.textWindowY + l.y, l.pitchX, l.pitchY, l.columns, l.rows};
}

void TextWindow::ShowScreenArea(Rect area) {
    parts_.display.ShowArea(parts_.scene.screen, area);
}

// Sets the variable and the painter together, so that a later refill from the variable gives the
// same colour.
void TextWindow::SetTextColour(std::uint32_t colour) {
    parts_.state.variables.S(SystemValue::TextColour) = static_cast<std::int32_t>(colour);
    painter.FillTextColour(colour);
}

std::uint32_t TextWindow::PaletteColour(int number) {
    // Windows colour values: red in the low byte.
    static constexpr std::uint32_t kPalette[8] = {0,        0x008000, 0x0000FF, 0x800080,
                                                  0x00FFFF, 0xFF0000, 0xFFFF00, 0xC0C0C0};
    // The mask keeps the index inside the table: 9 gives entry 1.
    return kPalette[number & 7];
}

void TextWindow::ApplyFont() {
    // Wide spacing changes the pitch only: glyphs are always rendered at the
    // configured size. What changes the cells is a new face, weight or size.
    const PlayerSettings& s = parts_.settings;
    // Without this test each ClearPage would mark the font pending and have the cache filled
    // again.
    if (fontReady_ && s.fontName == fontName_ && s.fontBold == fontBold_ && s.fontSize == fontSize_)
        return;
    fontReady_ = true;
    fontPending_ = true;
    fontName_ = s.fontName;
    fontBold_ = s.fontBold;
    fontSize_ = s.fontSize;
    painter.FillTextColour(
        static_cast<std::uint32_t>(parts_.state.variables.S(SystemValue::TextColour)));
}

void TextWindow::EnsureFont() {
    if (!fontPending_) return;
    fontPending_ = false;
    // The face and size have to be set before the cells are made with them.
    painter.SelectFace(fontName_, fontBold_ == 1);
    painter.SetFontSize(fontSize_);
    painter.PrecacheGlyphs();
}

void TextWindow::ResetPageState() {
    parts_.state.page.Clear();
    parts_.state.message.wide = false;
    parts_.state.message.colourNumber = 0;
    parts_.typing.pageChars = 0;
    parts_.typing.justWrapped = false;
}

bool TextWindow::FadeDisplay(const Surface& older, const Surface& newer, int step, int periodMs,
                             bool clickEnds) {
    const int request = CrossfadeDisplay(parts_.display, parts_.host, parts_.shell, older, newer,
                                         {0, step, periodMs}, clickEnds);
    // Closing the window was asked for while the fade ran: ask now.
    if (request == 2) parts_.host.AskToClose();
    // A request to close counts as an end too, so callers stop the voice in that case as well.
    return request != 0;
}

void TextWindow::OpenWindow() {
    if (parts_.state.textWindowOpen) return;
    Scene& scene = parts_.scene;
    // BuildScreen remakes the screen, so the fade's starting picture is kept first. The open flag
    // is set before it because the window is laid over the screen only while open.
    scene.previousScreen.CopyFrom(scene.screen);
    parts_.state.textWindowOpen = true;
    scene.BuildScreen();
    if (parts_.shell.skipMode == 0 && FadeDisplay(scene.previousScreen, scene.screen, 8, 10, true))
        parts_.sound.StopVoiceAfterClick();
    // Shows the finished screen even when skipping left the fade out or a click ended it.
    parts_.display.ShowAll(scene.screen);
    parts_.state.page.blank = true;
}

void TextWindow::CloseWindow() {
    parts_.state.message.wide = false;
    parts_.state.message.colourNumber = 0;
    parts_.state.page.row = 0;
    parts_.state.page.column = 0;
    // The cursor, spacing and colour above are reset even when the window is already closed.
    if (!parts_.state.textWindowOpen) return;
    Scene& scene = parts_.scene;
    // The screen still holds the window here, so it serves as the older picture until it is
    // overwritten below.
    if (parts_.shell.skipMode == 0 && FadeDisplay(scene.screen, scene.scene, 8, 10, true))
        parts_.sound.StopVoiceAfterClick();
    scene.screen.CopyFrom(scene.scene);
    parts_.display.ShowAll(scene.scene);
    InvalidateWindowImage();
    parts_.state.textWindowOpen = false;
    parts_.state.page.blank = true;
}

void TextWindow::ClearPage() {
    ResetPageState();
    SetTextColour(kWhite);
    Scene& scene = parts_.scene;
    if (FullScreenMode()) {
        if (parts_.state.textWindowOpen) {
            scene.screen.CopyFrom(scene.fullScreen);
            // The on-screen buttons are drawn here once they exist.
            RedrawPage();
        } else {
            scene.previousScreen.CopyFrom(scene.screen);
            scene.screen.CopyFrom(scene.fullScreen);
            if (parts_.shell.skipMode == 0)
                FadeDisplay(scene.previousScreen, scene.screen, 24, 40, false);
            parts_.state.textWindowOpen = true;
        }
        parts_.display.ShowAll(scene.screen);
    } else {
        const Rect window = WindowArea();
        if (!parts_.state.textWindowOpen) {
            parts_.state.textWindowOpen = true;
            BuildWindowImage();
        }
        CopyWindowImageToScreen();
        ShowScreenArea(window);
        parts_.state.message.speakerName.Clear();
    }
    // The pending wipe pattern's name is the overlay's name field.
    parts_.state.scene.overlay.Clear();
    // Changed font settings are picked up here, at the start of a page.
    ApplyFont();
}

// Changes only the state; nothing is drawn, faded or shown.
void TextWindow::SetWindowOpenFlag(bool open) {
    ResetPageState();
    parts_.state.textWindowOpen = open;
}

void TextWindow::SetTextMode(int mode) {
    SetTextColour(kWhite);
    Variables& v = parts_.state.variables;
    std::int32_t& fullScreenText = v.S(SystemValue::FullScreenText);
    if (mode != fullScreenText) {
        ResetPageState();
        // Leaving full-screen text redraws the skip and auto buttons once
        // they exist; entering it recomposes the scene, as presenting does.
        fullScreenText = fullScreenText == 1 ? 0 : 1;
        // Runs after the switch, so FullScreenMode already answers for the new mode while the
        // scene is presented.
        parts_.scene.PresentScene(6);
    }
    InvalidateWindowImage();
}

}  // namespace varnok
