#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Surface.hpp"
#include "graphics/ScreenLayers.hpp"
#include "text/GlyphPainter.hpp"
#include "text/TextParts.hpp"

namespace varnok {

class GlyphSource;

// The translucent window the story is typed into, the characters of the
// page, the speaker's name plate and the click-wait icon. In window mode the
// text sits in a window at the bottom of the screen; in full-screen text mode
// the whole scene is darkened and the text runs over it.
class TextWindow final : public ScreenLayer {
  public:
    TextWindow(const TextParts& parts, GlyphSource& glyphs);

    // Start-up: the window's size from the configuration, and the font.
    // Its pictures are read when it is first drawn (LoadPictures).
    void Create();
    // The window, plate and icon pictures, read and tinted now if they have
    // not been since Create or RetintWindow. Each drawing path asks for them,
    // so that a game's start does not wait for pictures of a window that
    // its opening may not show for a while.
    void LoadPictures();
    // The font from the settings; rebuilds the glyph cache. The face is
    // looked up and the cache filled when the font is first drawn with:
    // fontconfig reads its whole configuration to find a face, which with
    // the common characters' cells took longer than the rest of start-up,
    // before the opening has shown a single character.
    void ApplyFont();
    void PrecacheGlyphs() {
        EnsureFont();
        painter.PrecacheGlyphs();
    }
    // The window picture to be tinted again with the settings' colour and
    // opacity (the settings dialog changed them) when next drawn.
    void RetintWindow();

    // The window commands.
    void OpenWindow();
    void CloseWindow();
    void ClearPage();
    void SetWindowOpenFlag(bool open);
    void SetTextMode(int mode);

    // One character of one or two bytes at the cursor: breaking, kinsoku,
    // indentation, then stored in the page and drawn.
    void PutChar(std::string_view character);
    // Draws every character of the page into the screen surface; with
    // `show`, each cell also goes to the display.
    void RedrawPage(bool show = true);
    void DrawNamePlate(std::string_view name);
    // A Shift-JIS string in glyph cells, with palette colour `colourNumber`;
    // the first character stands one pitch right of x.
    void DrawGlyphText(std::string_view text, int x, Surface& target, int colourNumber, int y);
    void DrawGlyphTextCentred(std::string_view text, int x, Surface& target, int colourNumber,
                              int y);
    // Text in the plain font (no shadow) at an em of `pixelSize`, for ruby,
    // the backlog and the completion count; returns its width.
    int DrawPlainText(Surface& target, int x, int y, std::string_view text, int pixelSize,
                      std::uint32_t colour);
    int PlainTextWidth(std::string_view text, int pixelSize);

    // As a layer of the screen: the backdrop rebuilt from the scene, then
    // the window and the page laid over the screen while it is open.
    void SceneChanged() override;
    void Compose(Surface& screen) override;
    void Restore(Surface& screen) override;
    void InvalidateWindowImage() { windowImageValid_ = false; }
    // Copies a rectangle of the screen surface to the display and shows it.
    void ShowScreenArea(Rect area);
    // Where the window stands on the screen, its size the window image's.
    Rect WindowArea() const;
    // Draws what sits on the window (the on-screen buttons) into its image,
    // in window coordinates, each time the image is made from the scene.
    std::function<void(Surface& image)> decorate;
    // Makes the window image again from its backdrop after what `decorate`
    // draws changed.
    void RefreshDecoration();
    // Puts the window image back onto the screen surface.
    void CopyWindowImageToScreen();
    // The window blended over `raw`, a picture's area under the window, into
    // `image` (both of the window's size): the window as it would look over
    // another picture, for the frames of a background animation.
    void BlendWindowOver(const Surface& raw, Surface& image);
    // Whether the window shows over the screen in window mode (not over the
    // whole screen).
    bool ShownAsWindow() const;

    // The click-wait icon, advanced once per timer tick while a click is
    // awaited.
    void ShowClickWait();
    void HideClickWait();
    // Closes the backlog line being written.
    void EndBacklogLine();
    bool ClickWaitShown() const { return clickWaitShown_; }

    // The text colour as a Windows colour value (S037) and the palette.
    void SetTextColour(std::uint32_t colour);
    static std::uint32_t PaletteColour(int number);
    // While set, name plates and text colours are those of the page
    // history's replay.
    bool replayingHistory = false;

    GlyphPainter painter;

    Surface windowPicture;  // colours above, blend mask below
    Surface windowImage;    // the scene under the window with the window blended on
    Surface platePicture, plateBackground, plateWork;
    Surface clickWaitPicture, clickWaitWork;

  private:
    // Selects the face, sets the size and fills the glyph cache of the font
    // ApplyFont asked for, if it has not been yet.
    void EnsureFont();

    struct Layout {
        int originX, originY, pitchX, pitchY, columns, rows;
    };
    bool FullScreenMode() const;
    Layout CurrentLayout() const;
    void BuildWindowImage();
    void TintWindowPicture();
    void LoadMaskedPicture(std::string_view name, Surface& target);
    void CutNamePlate();
    // Cross-fades the display from `older` to `newer`; a click ends it when
    // `clickEnds`. True when a click ended it.
    bool FadeDisplay(const Surface& older, const Surface& newer, int step, int periodMs,
                     bool clickEnds);
    void ResetPageState();
    void RebuildBackdrop();
    void LayOverScreen();

    TextParts parts_;
    Surface windowImageCache_;
    bool picturesLoaded_ = false;
    // The font the glyph cells are made with; pending until first drawn.
    bool fontReady_ = false;
    bool fontPending_ = false;
    std::string fontName_;
    int fontBold_ = 0;
    int fontSize_ = 0;
    bool windowImageValid_ = false;
    bool clickWaitShown_ = false;
    Point clickWaitAt_;
    std::uint32_t clickWaitTicks_ = 0;
};

}  // namespace varnok
