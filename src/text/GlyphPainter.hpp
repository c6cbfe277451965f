#pragma once

#include <cstdint>
#include <string_view>

#include "core/Surface.hpp"
#include "text/GlyphCache.hpp"

namespace varnok {

class GlyphSource;

// Draws characters from the glyph source's outlines: a character is rendered
// into the coverage cell (from the cache when it has been seen before), given
// a soft shadow one pixel right and down, and blended into a target in the
// current text colour.
class GlyphPainter {
  public:
    explicit GlyphPainter(GlyphSource& source);

    // The face (Shift-JIS name as the settings give it) and weight.
    bool SelectFace(std::string_view sjisFaceName, bool bold);
    GlyphSource& Source() { return source_; }
    // The em size characters are rendered at and the ascent that places them.
    void SetFontSize(int pixelSize);
    int FontSize() const { return fontSize_; }
    int Ascent() const { return ascent_; }

    // Makes `code` the current character: its coverage and shadow cells.
    void RenderGlyph(std::uint32_t code);
    // Blends the current character into `target` with the cell's top-left at
    // (x, y): first the shadow in black at x + 1, then the character.
    void BlendGlyph(Surface& target, int x, int y) const;
    // The colour characters are drawn in (red in the low byte, as the game's
    // colour values); the cell is refilled only when the colour changes.
    void FillTextColour(std::uint32_t rgb);

    // Empties the cache and renders the common kana, digits and punctuation.
    void PrecacheGlyphs();

    GlyphCache cache;

    // The work cells, three bytes a pixel as the blend rows want them.
    Surface coverage{kCellWidth, kCellHeight};
    Surface shadow{kCellWidth, kCellHeight};

  private:
    bool RenderFromSource(std::uint32_t code, GlyphCell& cell);

    GlyphSource& source_;
    int fontSize_ = 19;
    int ascent_ = 0;
    Surface black_{kCellWidth, kCellHeight};
    Surface colour_{kCellWidth, kCellHeight};
    std::uint32_t filledColour_ = 0xFFFFFFFFu;  // none yet
};

// The two bytes of a character as one code: lead * 256 + trail.
constexpr std::uint32_t CharacterCode(std::uint8_t lead, std::uint8_t trail) {
    return static_cast<std::uint32_t>(lead) * 256 + trail;
}

}  // namespace varnok
