/*
 * Turns Shift-JIS codes into grey glyph bitmaps and text measures, using a primary face and a
 * fallback face. SelectFace has to succeed first; until then there is no face, so Render fails for
 * a character that needs a glyph, and Ascent and Advance give 0. Each request maps the code to
 * Unicode, picks the face that has the character, sets the pixel size and loads the glyph into
 * that face's single slot. The faces, the FreeType library and the fontconfig configuration live
 * in Faces, and the last two are kept from one selection to the next.
 */
#include "text/FontGlyphSource.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "core/Utf8Decode.hpp"
#include "text/FontLookup.hpp"

namespace varnok {

using namespace fontlookup;

namespace {

// Characters a face must have to count as a Japanese face.
constexpr std::u32string_view kJapaneseProbe = U"あア漢字";

// The largest em worth rendering; a damaged setting must not ask FreeType
// for a glyph the size of a house.
constexpr int kLargestPixelSize = 256;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The byte is taken as unsigned because std::tolower is undefined for negative values, which
    // UTF-8 bytes can be in a signed char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool LooksMincho(std::string_view utf8Name) {
    const std::string lowered = Lowered(utf8Name);
    return lowered.find("mincho") != std::string::npos || lowered.find("明朝") != std::string::npos;
}

// Joins all the family names of a font, since it may carry a Latin and a Japanese one and
// LooksMincho should see both.
std::string FamilyOf(const FcPattern& font) {
    std::string families;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(&font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        families += reinterpret_cast<const char*>(family);
        families += ',';
    }
    return families;
}

}  // namespace

struct FontGlyphSource::Faces {
    FT_Library library = nullptr;
    FT_Face primary = nullptr;
    FT_Face fallback = nullptr;
    std::string primaryFile, fallbackFile;
    bool bold = false;
    ConfigPtr config;

    ~Faces() {
        // Faces go before the library: FT_Done_FreeType frees those still open, and closing them
        // afterwards would touch freed memory.
        DropFaces();
        if (library) FT_Done_FreeType(library);
    }
    void DropFaces() {
        // After a fallback both pointers can name one face, which must be closed only once.
        if (primary && primary != fallback) FT_Done_Face(primary);
        if (fallback) FT_Done_Face(fallback);
        primary = fallback = nullptr;
        primaryFile.clear();
        fallbackFile.clear();
    }
    FT_Face Open(const FcPattern& match, std::string& file) {
        const std::optional<FontFile> found = FileOf(match);
        if (!found) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library, found->path.c_str(), found->index, &face) != 0) return nullptr;
        // SetSize asks for arbitrary sizes and FaceFor looks characters up by Unicode value, so a
        // face lacking either ability is refused.
        if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        file = found->path;
        return face;
    }
    // A Japanese face for a prepared pattern, or nullptr.
    FT_Face OpenJapanese(PatternPtr pattern, bool wantMincho, std::string& file) {
        if (!pattern) return nullptr;
        const PatternPtr match = BestMatch(config.get(), *pattern);
        // The best match may be another family than the one asked for, so its coverage is checked,
        // and a Mincho request does not accept a face of another style. A non-Mincho request has
        // no such style check.
        if (!match || !CharsetCovers(*match, kJapaneseProbe)) return nullptr;
        if (wantMincho && !LooksMincho(FamilyOf(*match))) return nullptr;
        return Open(*match, file);
    }
    bool SetSize(FT_Face face, int pixelSize) {
        // Refusing a null face here is what lets the callers pass on FaceFor's result unchecked.
        if (!face || pixelSize <= 0 || pixelSize > kLargestPixelSize) return false;
        if (face->size && face->size->metrics.y_ppem == pixelSize &&
            face->size->metrics.x_ppem == pixelSize)
            return true;
        return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
    }
    // The face that draws `character`: the chosen one unless it lacks it.
    FT_Face FaceFor(char32_t character, FT_UInt& index) {
        if (primary && (index = FT_Get_Char_Index(primary, character)) != 0) return primary;
        if (fallback && (index = FT_Get_Char_Index(fallback, character)) != 0) return fallback;
        // Neither face has the character: glyph 0, the face's missing-glyph shape, is used from
        // the primary face, which may be null.
        index = 0;
        return primary;
    }
};

FontGlyphSource::FontGlyphSource(Diagnostics& diagnostics)
    : faces_(std::make_unique<Faces>()), diagnostics_(diagnostics) {}

FontGlyphSource::~FontGlyphSource() = default;

const std::string& FontGlyphSource::PrimaryFile() const {
    return faces_->primaryFile;
}
const std::string& FontGlyphSource::FallbackFile() const {
    return faces_->fallbackFile;
}

bool FontGlyphSource::SelectFace(std::string_view sjisFaceName, bool bold) {
    Faces& f = *faces_;
    // The old faces go first, so a failed selection leaves none rather than the previous ones.
    f.DropFaces();
    f.bold = bold;
    // FreeType starts with the first face asked for, like the font lookup:
    // a run that draws no text never needs it.
    if (!f.library && FT_Init_FreeType(&f.library) != 0) f.library = nullptr;
    if (!f.library) return false;
    if (!f.config) f.config.reset(FcInitLoadConfigAndFonts());
    if (!f.config) {
        diagnostics_.Warning("fontconfig cannot load its configuration; story text stays blank");
        return false;
    }
    const std::string name = sjis::ToUtf8(sjisFaceName);
    const bool mincho = LooksMincho(name);
    // The fallback is opened before the primary because it also stands in for a primary that
    // cannot be found.
    f.fallback = f.OpenJapanese(
        QueryPattern(f.config.get(), mincho ? "IPAMincho:lang=ja" : "IPAGothic:lang=ja"), false,
        f.fallbackFile);
    if (!f.fallback)
        f.fallback = f.OpenJapanese(QueryPattern(f.config.get(), "sans-serif:lang=ja"), false,
                                    f.fallbackFile);
    if (!name.empty())
        f.primary =
            f.OpenJapanese(QueryJapaneseFamily(f.config.get(), name), mincho, f.primaryFile);
    if (!f.primary) {
        f.primary = f.fallback;
        f.primaryFile = f.fallbackFile;
    }
    if (!f.primary) {
        diagnostics_.Warning(
            "no font with Japanese characters was found (fonts-ipafont-gothic has one); story "
            "text stays blank");
        return false;
    }
    return true;
}

int FontGlyphSource::Ascent(int pixelSize) {
    Faces& f = *faces_;
    if (!f.SetSize(f.primary, pixelSize)) return 0;
    // FreeType counts in 64ths of a pixel; this rounds up, so 1409 (just over 22) gives 23.
    return static_cast<int>((f.primary->size->metrics.ascender + 63) >> 6);
}

bool FontGlyphSource::Render(std::uint32_t code, int pixelSize, GlyphBitmap& out) {
    out = GlyphBitmap{};
    const char32_t character = CodeToCharacter(code);
    if (character == 0) return true;
    if (NeedsNoGlyph(character)) {
        out.advance = Advance(code, pixelSize);  // a space takes room all the same
        return true;
    }
    Faces& f = *faces_;
    FT_UInt index = 0;
    FT_Face face = f.FaceFor(character, index);
    if (!f.SetSize(face, pixelSize)) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    // Emboldening also widens the advance, so it comes before the advance is read, here and in
    // Advance, to keep both results equal.
    if (f.bold) FT_GlyphSlot_Embolden(slot);
    // Rounds to the nearest pixel: 800 / 64 = 12.5 gives 13.
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    // Rows are padded to a multiple of 4 bytes: a width of 13 gets a pitch of 16.
    out.pitch = (out.width + 3) & ~3;
    out.originX = slot->bitmap_left;
    out.originY = slot->bitmap_top;
    out.levels.assign(out.ByteSize(), 0);
    const int sourcePitch = bitmap.pitch;
    for (int y = 0; y < out.rows; ++y) {
        // A negative pitch means the bottom row comes first in memory, so of 10 rows the top one
        // is read from the tenth.
        const unsigned char* source = sourcePitch >= 0
                                          ? bitmap.buffer + y * sourcePitch
                                          : bitmap.buffer + (out.rows - 1 - y) * -sourcePitch;
        // In the scaling below, 255 becomes 64, 128 becomes 32, 2 becomes 1 and 1 becomes 0.
        std::uint8_t* target = out.levels.data() + static_cast<std::size_t>(y) * out.pitch;
        // FreeType's 256 levels to the 65 the glyph cells are made from.
        for (int x = 0; x < out.width; ++x)
            target[x] = static_cast<std::uint8_t>((source[x] * 64 + 127) / 255);
    }
    return true;
}

int FontGlyphSource::Advance(std::uint32_t code, int pixelSize) {
    const char32_t character = CodeToCharacter(code);
    if (character == 0) return 0;
    Faces& f = *faces_;
    FT_UInt index = 0;
    FT_Face face = f.FaceFor(character, index);
    if (!f.SetSize(face, pixelSize)) return 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return 0;
    if (f.bold) FT_GlyphSlot_Embolden(face->glyph);
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

char32_t CodeToCharacter(std::uint32_t code) {
    char bytes[2];
    std::size_t length = 0;
    // A two-byte code holds its lead byte high: 0x82A0 becomes 0x82, 0xA0, which is あ.
    if (code > 0xFF) bytes[length++] = static_cast<char>(code >> 8);
    bytes[length++] = static_cast<char>(code & 0xFF);
    const std::u32string characters = DecodeUtf8(sjis::ToUtf8(std::string_view(bytes, length)));
    // U+FFFD marks bytes that could not be decoded, so it counts as no character.
    if (characters.size() != 1 || characters[0] == 0xFFFD) return 0;
    return characters[0];
}

}  // namespace varnok
