/*
 * Places typed characters on the page, draws them, and can draw the page again from what was kept.
 * PutChar turns the page's cursor into a cell, stores the bytes there and blends the glyph onto
 * the screen surface; RedrawPage walks the stored bytes and draws them without moving the cursor.
 * Both run EnsureFont first, because a font change is only noted until something is drawn. Glyph
 * cells take the painter's current fill colour, which name plates and coloured text both change.
 * Plain text takes another path, straight to the glyph source.
 */
#include <algorithm>

#include "core/ShiftJis.hpp"
#include "graphics/Scene.hpp"
#include "resources/format/GameConfig.hpp"
#include "state/GameState.hpp"
#include "text/GlyphSource.hpp"
#include "text/PlainText.hpp"
#include "text/TextWindow.hpp"
#include "text/format/PageCursor.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kYellow = 0x00FFFF;
// Needs a non-empty character, since the first byte is read without a test; PutChar returns early
// on an empty one.
std::uint32_t CodeOf(std::string_view character) {
    const auto lead = static_cast<std::uint8_t>(character[0]);
    if (character.size() < 2) return lead;
    return CharacterCode(lead, static_cast<std::uint8_t>(character[1]));
}

}  // namespace

void TextWindow::PutChar(std::string_view character) {
    if (character.empty()) return;
    TypingState& typing = parts_.typing;
    TextPage& page = parts_.state.page;
    // ClearPage opens the window and resets the cursor, so it has to run before the row and column
    // are read below.
    if (!parts_.state.textWindowOpen) ClearPage();
    const bool windowMode = !FullScreenMode();
    const Layout layout = CurrentLayout();
    const std::uint32_t code = CodeOf(character);
    const int width = static_cast<int>(character.size());

    // The cursor is a copy. Its result is written back even for a dropped character, which is then
    // neither stored nor drawn.
    PageCursor cursor{page.row, page.column, typing.justWrapped};
    const PlacedCharacter placed =
        PlaceCharacter(cursor, code, windowMode, layout.columns, typing.inlineName);
    page.row = cursor.row;
    page.column = cursor.column;
    if (placed.wrapped) parts_.state.backlog.EndLine();
    typing.justWrapped = cursor.justWrapped;
    if (placed.dropped) return;

    // Rows and columns past the page's planes are drawn but not kept.
    if (TextPage::Holds(page.row, page.column) &&
        TextPage::Holds(page.row, page.column + width - 1))
        std::copy_n(character.data(), width,
                    page.characters[static_cast<std::size_t>(page.row)].data() + page.column);
    page.blank = false;
    EnsureFont();
    painter.RenderGlyph(code);
    const int x = page.column * layout.pitchX + layout.originX;
    const int y = page.row * layout.pitchY + layout.originY;
    painter.BlendGlyph(parts_.scene.screen, x, y);
    ShowScreenArea({x, y, kCellWidth, kCellHeight});
    // Columns are counted in bytes, so a two-byte character takes two. Wide spacing takes three
    // for either width: from column 2 the next character goes to column 5.
    page.column += parts_.state.message.wide ? 3 : width;
}

void TextWindow::EndBacklogLine() {
    parts_.state.backlog.EndLine();
    parts_.typing.justWrapped = false;
}

void TextWindow::RedrawPage(bool show) {
    const TextPage& page = parts_.state.page;
    if (page.blank) return;
    EnsureFont();
    const bool windowMode = !FullScreenMode();
    const Layout layout = CurrentLayout();
    int firstRow = 0;
    // Row 0 holds the speaker's name in window mode and goes to the plate instead of the text
    // cells.
    if (windowMode) {
        firstRow = 1;
        if (!page.RowText(0).empty()) DrawNamePlate(page.RowText(0));
    }
    const int lastRow = std::min(layout.rows, kPageRows);
    const int lastColumn = std::min(layout.columns + 2, kPageColumns);
    // Number 0 is the text colour, which DrawNamePlate has just put in the painter if it ran. The
    // fill is then changed only where the number changes.
    int colourNumber = 0;
    for (int row = firstRow; row < lastRow; ++row) {
        const auto& bytes = page.characters[static_cast<std::size_t>(row)];
        for (int column = 0; column < lastColumn;) {
            const std::uint8_t lead = bytes[static_cast<std::size_t>(column)];
            const int width = lead >= 0x80 && column + 1 < kPageColumns ? 2 : 1;
            // A zero byte marks a cell with no character and is stepped over one column at a time.
            if (lead == 0) {
                column += 1;
                continue;
            }
            const int number =
                page.colours[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] & 7;
            if (number != colourNumber) {
                colourNumber = number;
                painter.FillTextColour(number == 0
                                           ? static_cast<std::uint32_t>(
                                                 parts_.state.variables.S(SystemValue::TextColour))
                                           : PaletteColour(number));
            }
            painter.RenderGlyph(
                width == 2 ? CharacterCode(lead, bytes[static_cast<std::size_t>(column + 1)])
                           : lead);
            const int x = column * layout.pitchX + layout.originX;
            const int y = row * layout.pitchY + layout.originY;
            painter.BlendGlyph(parts_.scene.screen, x, y);
            if (show) ShowScreenArea({x, y, kCellWidth, kCellHeight});
            column += width;
        }
    }
}

void TextWindow::DrawNamePlate(std::string_view name) {
    LoadPictures();
    std::uint32_t colour = kWhite;
    // Entry 0 is not compared. The first defined entry with the same text gives the colour, and a
    // name without one stays white.
    for (int i = 1; i < kSpeakerNameCount; ++i) {
        const SpeakerName& entry = parts_.config.speakerNames[static_cast<std::size_t>(i)];
        if (entry.defined && entry.text == name) {
            colour = entry.colour;
            break;
        }
    }
    if (replayingHistory) colour = kYellow;
    // This also stores the text colour, so later characters with colour number 0 follow the
    // speaker's colour, as does the name drawn below.
    SetTextColour(colour);
    // A fresh copy of the background keeps the previous name from showing through.
    plateWork.CopyFrom(plateBackground);
    DrawGlyphText(name, 14, plateWork, 0, 2);
    const GameConfig& c = parts_.config;
    CopyRect(plateWork, 0, 0, parts_.scene.screen, c.namePlateX, c.namePlateY, plateWork.Width(),
             plateWork.Height());
    ShowScreenArea({c.namePlateX, c.namePlateY, plateWork.Width(), plateWork.Height()});
}

void TextWindow::DrawGlyphText(std::string_view text, int x, Surface& target, int colourNumber,
                               int y) {
    EnsureFont();
    painter.FillTextColour(colourNumber == 0 ? static_cast<std::uint32_t>(parts_.state.variables.S(
                                                   SystemValue::TextColour))
                                             : PaletteColour(colourNumber));
    // The window layout's pitch is used in full-screen mode as well.
    const int pitch = parts_.config.textLayouts[0].pitchX;
    // Positions count from 1, the first character one pitch right of x.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const bool twoBytes = lead >= 0x80 && i + 1 < text.size();
        painter.RenderGlyph(twoBytes ? CharacterCode(lead, static_cast<std::uint8_t>(text[i + 1]))
                                     : lead);
        // With x 14 and a pitch of 12, two two-byte characters start at bytes 0 and 2 and stand at
        // 26 and 50.
        painter.BlendGlyph(target, x + static_cast<int>(i + 1) * pitch, y);
        i += twoBytes ? 2 : 1;
    }
}

void TextWindow::DrawGlyphTextCentred(std::string_view text, int x, Surface& target,
                                      int colourNumber, int y) {
    const int pitch = parts_.config.textLayouts[0].pitchX;
    // Each byte counts as one pitch: 4 bytes at a pitch of 12 move x from 400 to 376, and the
    // first character stands at 388.
    DrawGlyphText(text, x - static_cast<int>(text.size()) * pitch / 2, target, colourNumber, y);
}

int TextWindow::DrawPlainText(Surface& target, int x, int y, std::string_view text, int pixelSize,
                              std::uint32_t colour) {
    EnsureFont();
    // Qualified because the member function hides the namespace's function of the same name.
    return varnok::DrawPlainText(painter.Source(), target, x, y, text, pixelSize, colour);
}

int TextWindow::PlainTextWidth(std::string_view text, int pixelSize) {
    EnsureFont();
    return varnok::PlainTextWidth(painter.Source(), text, pixelSize);
}

}  // namespace varnok
