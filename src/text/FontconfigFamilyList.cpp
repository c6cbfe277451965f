/*
 * Lists the Shift-JIS names of the installed font families that suit Japanese text. ListedName
 * picks at most one UTF-8 name per font from the properties fontconfig was asked for, and
 * JapaneseFamilies converts, sorts and deduplicates those names. When the configuration cannot be
 * loaded or the fonts cannot be listed, the result is an empty list.
 */
#include <algorithm>
#include <string_view>

#include "core/ShiftJis.hpp"
#include "text/FontFamilyList.hpp"
#include "text/FontLookup.hpp"

namespace varnok {

namespace {

using fontlookup::ConfigPtr;
using fontlookup::FontSetPtr;
using fontlookup::PatternPtr;

struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

bool HasHighByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The name a font is listed under: its Japanese name, else a name that
// is not plain ASCII, else its first name when it covers Japanese; empty
// when it is not listed at all.
std::string ListedName(FcPattern& font) {
    std::string first, nonAscii, japanese;
    FcChar8* family = nullptr;
    // A name and its language share the index i, and the loop ends at the first index without a
    // name.
    for (int i = 0; FcPatternGetString(&font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        const std::string_view name(reinterpret_cast<const char*>(family));
        FcChar8* language = nullptr;
        const bool isJapanese =
            FcPatternGetString(&font, FC_FAMILYLANG, i, &language) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(language)) == "ja";
        if (i == 0) first = name;
        if (isJapanese && japanese.empty()) japanese = name;
        if (nonAscii.empty() && HasHighByte(name)) nonAscii = name;
    }
    if (!japanese.empty()) return japanese;
    if (!nonAscii.empty()) return nonAscii;
    // Only an exact "ja" entry counts; FcLangDifferentTerritory is not accepted.
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(&font, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual)
        return first;
    return {};
}

}  // namespace

std::vector<std::string> FontconfigFamilyList::JapaneseFamilies() {
    std::vector<std::string> names;
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return names;
    // An empty pattern matches every font.
    const PatternPtr all(FcPatternCreate());
    // The listed patterns carry only these properties. They are the ones ListedName reads, and one
    // dropped here would look absent there.
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_LANG, nullptr));
    if (!all || !objects) return names;
    const FontSetPtr fonts(FcFontList(config.get(), all.get(), objects.get()));
    if (!fonts) return names;
    for (int i = 0; i < fonts->nfont; ++i) {
        const std::string utf8 = ListedName(*fonts->fonts[i]);
        // The empty test has to come first, because front() needs at least one character.
        if (utf8.empty() || utf8.front() == '@') continue;
        if (auto sjisName = sjis::FromUtf8(utf8)) names.push_back(std::move(*sjisName));
    }
    // std::unique drops only neighbouring duplicates, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace varnok
