#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnok::fontlookup {

// fontconfig objects with their owners' release calls.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// A pattern from fontconfig's name syntax ("IPAGothic:lang=ja"), with the
// configuration's substitutions applied as for any match.
PatternPtr QueryPattern(FcConfig* config, const char* name);
// The same for a family name taken literally (names may hold ':' or '-'),
// asked for with the Japanese language set.
PatternPtr QueryJapaneseFamily(FcConfig* config, std::string_view utf8Family);
// fontconfig's best font for a prepared pattern. It always answers with some
// font, with or without the characters asked for: callers check the charset.
PatternPtr BestMatch(FcConfig* config, FcPattern& pattern);

// Whether the font has every character of `text` that needs a glyph (spaces
// and control characters need none).
bool CharsetCovers(const FcPattern& font, std::u32string_view text);
bool NeedsNoGlyph(char32_t character);

struct FontFile {
    std::string path;
    int index = 0;
};
std::optional<FontFile> FileOf(const FcPattern& font);

}  // namespace varnok::fontlookup
