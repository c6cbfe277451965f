/*
 * Finds a usable font face, measures text with it in ems and draws lines into coverage images
 * through FreeType. The cache asks Find for a face, Find tries the locator's candidates through
 * Open, and Render places glyphs with the same advances that AdvanceEm reports to callers. All of
 * them share one FreeType face, whose size and glyph slot Render changes; the measuring methods
 * read unscaled font units and so do not depend on the last size drawn.
 */
#include "platform/sdl/BoxFont.hpp"

#include <ft2build.h>

#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace varnok {

namespace {

// Sizes beyond any window: a box never asks for them, a bad scale might.
constexpr double kLargestPixelSize = 1024;

}  // namespace

// Owns both FreeType handles. The face goes before the library it belongs to, and the null checks
// allow for an Open that stopped halfway.
struct BoxFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

BoxFont::BoxFont(std::unique_ptr<Face> face, std::string path)
    : face_(std::move(face)), path_(std::move(path)) {}

BoxFont::~BoxFont() = default;

// Every early return destroys `face`, which releases whatever had been opened by then.
std::unique_ptr<BoxFont> BoxFont::Open(const std::string& path, int index, std::string* error) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        if (error) *error = "FreeType does not start";
        return nullptr;
    }
    if (FT_New_Face(face->library, path.c_str(), index, &face->face) != 0) {
        if (error) *error = "FreeType cannot open " + path;
        return nullptr;
    }
    // The em methods divide by units_per_EM, so it must not be zero, and glyphs are looked up by
    // code point, which needs the Unicode charmap.
    if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0 ||
        FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0) {
        if (error) *error = path + " is not a scalable Unicode font";
        return nullptr;
    }
    return std::unique_ptr<BoxFont>(new BoxFont(std::move(face), path));
}

std::unique_ptr<BoxFont> BoxFont::Find(FontLocator& fonts, std::u32string_view wanted,
                                       std::u32string_view essential, std::string* error) {
    std::u32string everything(wanted);
    everything += essential;
    // The first pass asks for faces with all the characters, the second only for the essential
    // ones. `everything` is a named local because the view refers to its storage.
    for (const std::u32string_view needed : {std::u32string_view(everything), essential}) {
        // A locator failure ends the search at once, whereas an empty list just moves on to the
        // next pass.
        const std::optional<std::vector<FontFile>> faces = fonts.JapaneseSansFaces(needed, error);
        if (!faces) return nullptr;
        // A candidate that does not open is passed over silently; the next one may still do.
        for (const FontFile& face : *faces)
            if (auto font = Open(face.path, face.index, nullptr)) return font;
    }
    if (error)
        *error = "fontconfig knows no font with Japanese characters (fonts-ipafont-gothic has one)";
    return nullptr;
}

std::string BoxFont::FamilyName() const {
    const char* name = face_->face->family_name;
    return name ? name : "";
}

// FreeType returns glyph index 0 for a character the face lacks.
bool BoxFont::Covers(std::u32string_view text) const {
    return std::all_of(text.begin(), text.end(), [this](char32_t character) {
        return NeedsNoGlyph(character) || FT_Get_Char_Index(face_->face, character) != 0;
    });
}

// Without scaling the advance is in font units: 1024 in a face of 2048 units per em gives 0.5. A
// character the face lacks is measured as glyph 0, the same one Render draws for it.
double BoxFont::AdvanceEm(char32_t character) const {
    FT_Face face = face_->face;
    FT_Fixed advance = 0;
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<double>(advance) / face->units_per_EM;
}

double BoxFont::AscentEm() const {
    const FT_Face face = face_->face;
    const FT_Short ascender = face->ascender > 0 ? face->ascender : face->bbox.yMax;
    return std::max<double>(ascender, 0) / face->units_per_EM;
}

// FreeType counts downwards as negative, so the sign is turned: -120 in a face of 1000 units gives
// 0.12. A face without a negative descender is measured by its bounding box.
double BoxFont::DescentEm() const {
    const FT_Face face = face_->face;
    const FT_Short descender = face->descender < 0 ? face->descender : face->bbox.yMin;
    return std::max<double>(-descender, 0) / face->units_per_EM;
}

CoverageImage BoxFont::Render(std::u32string_view line, double pixelSize) {
    CoverageImage image;
    // Written as a negation so that NaN is refused as well.
    if (!(pixelSize > 0 && pixelSize <= kLargestPixelSize)) return image;
    FT_Face face = face_->face;
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 pixels
    // become 800. A size that rounds to 0 is refused.
    const auto size26Dot6 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64));
    if (size26Dot6 <= 0 || FT_Set_Char_Size(face, 0, size26Dot6, 72, 72) != 0) return image;

    // Pen positions stay fractional and are rounded only when a glyph is placed, so rounding
    // errors do not add up along the line.
    std::vector<double> pens;
    pens.reserve(line.size());
    double pen = 0;
    for (const char32_t character : line) {
        pens.push_back(pen);
        pen += AdvanceEm(character) * pixelSize;
    }
    // Ascent and descent are rounded up separately: at 20 pixels, 0.88 and 0.12 em give 18 + 3 =
    // 21 rows.
    const int baseline = static_cast<int>(std::ceil(AscentEm() * pixelSize));
    const int height = baseline + static_cast<int>(std::ceil(DescentEm() * pixelSize));
    // One more column for the slight overhang of the last glyph's ink.
    const double width = std::ceil(pen) + 1;
    // The product is computed in double, so an oversized image is caught before anything is
    // narrowed to int.
    if (height <= 0 || width * height > std::numeric_limits<int>::max() / 2) return image;
    image.width = static_cast<int>(width);
    image.height = height;
    image.coverage.assign(static_cast<std::size_t>(image.width) * height, 0);

    for (std::size_t i = 0; i < line.size(); ++i) {
        if (NeedsNoGlyph(line[i])) continue;
        const FT_UInt glyph = FT_Get_Char_Index(face, line[i]);
        // Outlines only (some Japanese faces carry blocky embedded bitmaps),
        // hinted vertically alone so that the advances stay as measured.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) !=
            0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
        if (!gray && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
        // bitmap_left runs right from the pen and bitmap_top up from the baseline, so a baseline
        // of 18 and a bitmap_top of 15 start the glyph at row 3.
        const int left = static_cast<int>(std::lround(pens[i])) + slot->bitmap_left;
        const int top = baseline - slot->bitmap_top;
        const int rows = static_cast<int>(bitmap.rows);
        const int columns = static_cast<int>(bitmap.width);
        const int pitch = bitmap.pitch;
        for (int row = 0; row < rows; ++row) {
            const int y = top + row;
            if (y < 0 || y >= image.height) continue;
            // A negative pitch stores the rows bottom-up.
            const unsigned char* source =
                bitmap.buffer + (pitch >= 0 ? static_cast<std::ptrdiff_t>(row) * pitch
                                            : static_cast<std::ptrdiff_t>(rows - 1 - row) * -pitch);
            std::uint8_t* target =
                image.coverage.data() + static_cast<std::size_t>(y) * image.width;
            for (int column = 0; column < columns; ++column) {
                const int x = left + column;
                if (x < 0 || x >= image.width) continue;
                // Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit: column 10
                // is byte 1, shifted right by 5.
                const std::uint8_t ink =
                    gray ? source[column]
                         : ((source[column / 8] >> (7 - column % 8)) & 1 ? 255 : 0);
                // Glyph boxes can overlap; taking the larger value keeps the blank edge of one
                // from erasing its neighbour's ink.
                target[x] = std::max(target[x], ink);
            }
        }
    }
    return image;
}

BoxFontCache::BoxFontCache(FontLocator& fonts) : fonts_(fonts) {}

// The cache keeps ownership. A later call may replace the face, so callers must not hold the
// pointer across calls.
BoxFont* BoxFontCache::For(std::u32string_view wanted, std::u32string_view essential) {
    if (font_ && font_->Covers(wanted) && font_->Covers(essential)) return font_.get();
    if (lookupFailed_) return font_.get();
    std::string error;
    std::unique_ptr<BoxFont> found = BoxFont::Find(fonts_, wanted, essential, &error);
    // A new face that still lacks some of `wanted` does not displace the one already held.
    if (found && (!font_ || found->Covers(wanted))) font_ = std::move(found);
    if (!font_) {
        lookupFailed_ = true;
        std::fprintf(stderr, "varnok: message boxes fall back to SDL's own: %s\n", error.c_str());
    }
    return font_.get();
}

}  // namespace varnok
