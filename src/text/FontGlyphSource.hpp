#pragma once

#include <memory>
#include <string>

#include "text/GlyphSource.hpp"

namespace varnok {

class Diagnostics;

// Outlines from FreeType, the face found by fontconfig. The configured face
// is asked for with the Japanese language set; when it is missing or lacks a
// character, IPA Gothic (IPA Mincho for a Mincho face) draws instead, so a
// game that names a Windows face ("ＭＳ ゴシック") still gets Japanese glyphs.
class FontGlyphSource final : public GlyphSource {
  public:
    explicit FontGlyphSource(Diagnostics& diagnostics);
    ~FontGlyphSource() override;

    bool SelectFace(std::string_view sjisFaceName, bool bold) override;
    int Ascent(int pixelSize) override;
    bool Render(std::uint32_t code, int pixelSize, GlyphBitmap& out) override;
    int Advance(std::uint32_t code, int pixelSize) override;

    // The files the faces were loaded from (empty when none), for logs and tests.
    const std::string& PrimaryFile() const;
    const std::string& FallbackFile() const;

  private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    Diagnostics& diagnostics_;
};

// The Unicode character of a Shift-JIS code, or 0 when the code has none.
char32_t CodeToCharacter(std::uint32_t code);

}  // namespace varnok
