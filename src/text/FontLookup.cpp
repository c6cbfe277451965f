/*
 * Wraps the fontconfig calls that the font finders share: build a pattern, match it, then read the
 * character set and file of the font found. A pattern needs both substitution calls before it is
 * matched, so the two query functions make them and hand back patterns ready for BestMatch.
 */
#include "text/FontLookup.hpp"

#include <algorithm>
#include <string>

namespace varnok::fontlookup {

PatternPtr QueryPattern(FcConfig* config, const char* name) {
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
    if (!pattern) return nullptr;
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

PatternPtr QueryJapaneseFamily(FcConfig* config, std::string_view utf8Family) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    // fontconfig reads a zero-terminated string, which a view does not promise, so the name is
    // copied first.
    const std::string family(utf8Family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

PatternPtr BestMatch(FcConfig* config, FcPattern& pattern) {
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(config, &pattern, &result));
}

bool NeedsNoGlyph(char32_t character) {
    // True for 0x00 to 0x20 and 0x7F to 0x9F; the no-break space 0xA0 is still looked up in the
    // font.
    return character < 0x20 || character == 0x20 || (character >= 0x7F && character < 0xA0);
}

bool CharsetCovers(const FcPattern& font, std::u32string_view text) {
    // The pattern keeps ownership of the charset, so it is not released here.
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(&font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return false;
    return std::all_of(text.begin(), text.end(), [charset](char32_t character) {
        return NeedsNoGlyph(character) || FcCharSetHasChar(charset, character);
    });
}

std::optional<FontFile> FileOf(const FcPattern& font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(&font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    // A pattern without an index stands for the first face in its file.
    if (FcPatternGetInteger(&font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace varnok::fontlookup
