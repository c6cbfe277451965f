#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FontLocator.hpp"

namespace varnok {

// Text as ink coverage: one byte a pixel, 0 for none to 255 for full ink.
struct CoverageImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // rows top-down, no padding
};

// A scalable face for the message boxes the engine draws itself, found by
// the font locator and drawn with FreeType. Widths come from unhinted
// advances, so that a line measured at one size is exactly as much wider at
// another and a layout made at the screen's size holds at any window scale.
class BoxFont {
  public:
    // Opens the first of the Japanese sans-serif faces `fonts` offers (best
    // first) that has every character of `wanted`. Failing that, the first
    // of them that at least has every character of `essential` (the box's
    // own labels). Returns nullptr with a readable `error` when none loads.
    static std::unique_ptr<BoxFont> Find(FontLocator& fonts, std::u32string_view wanted,
                                         std::u32string_view essential, std::string* error);
    // Opens face `index` of the font file at `path`.
    static std::unique_ptr<BoxFont> Open(const std::string& path, int index, std::string* error);

    ~BoxFont();
    BoxFont(const BoxFont&) = delete;
    BoxFont& operator=(const BoxFont&) = delete;

    const std::string& FilePath() const { return path_; }
    std::string FamilyName() const;

    // Whether the face has a glyph for every visible character of `text`;
    // spaces and control characters need none.
    bool Covers(std::u32string_view text) const;

    // Advance, ascent and descent (both positive) in ems.
    double AdvanceEm(char32_t character) const;
    double AscentEm() const;
    double DescentEm() const;

    // Draws `line` with an em of `pixelSize` pixels: the image is as wide as
    // the advances and as high as ascent plus descent, with the baseline at
    // row ceil(ascent). Characters without a glyph show the face's
    // missing-glyph box. An empty image for an unusable size.
    CoverageImage Render(std::u32string_view line, double pixelSize);

  private:
    struct Face;
    BoxFont(std::unique_ptr<Face> face, std::string path);

    std::unique_ptr<Face> face_;
    std::string path_;
};

// The face the message boxes draw with: looked up at the first box and kept,
// looked up again only for a text it cannot show.
class BoxFontCache {
  public:
    explicit BoxFontCache(FontLocator& fonts);

    // A face for `wanted` (see BoxFont::Find), or nullptr when no face with
    // `essential` can be loaded at all; that failure is reported once on
    // standard error and not retried.
    BoxFont* For(std::u32string_view wanted, std::u32string_view essential);

  private:
    FontLocator& fonts_;
    std::unique_ptr<BoxFont> font_;
    bool lookupFailed_ = false;
};

}  // namespace varnok
