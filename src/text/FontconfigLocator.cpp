/*
 * Finds font files for Japanese text by asking fontconfig for named patterns and keeping only
 * matches whose character set covers the given text. JapaneseSansFaces gathers candidates in order
 * of preference and returns every distinct usable face; JapaneseGothicFace stops at the first.
 */
#include "text/FontconfigLocator.hpp"

#include <algorithm>

#include "text/FontLookup.hpp"

namespace varnok {

using fontlookup::BestMatch;
using fontlookup::CharsetCovers;
using fontlookup::ConfigPtr;
using fontlookup::FileOf;
using fontlookup::FontSetPtr;
using fontlookup::PatternPtr;
using fontlookup::QueryPattern;

std::optional<std::vector<FontFile>> FontconfigLocator::JapaneseSansFaces(std::u32string_view text,
                                                                          std::string* error) {
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) {
        if (error) *error = "fontconfig cannot load its configuration";
        return std::nullopt;
    }
    // Best first. Asked for a family it lacks, fontconfig quietly answers
    // with another (DejaVu Sans, without Japanese), so every candidate's
    // characters are checked below.
    std::vector<PatternPtr> candidates;
    for (const char* name : {"sans-serif:lang=ja", "IPAGothic:lang=ja"})
        if (PatternPtr pattern = QueryPattern(config.get(), name))
            if (PatternPtr match = BestMatch(config.get(), *pattern))
                candidates.push_back(std::move(match));
    if (PatternPtr pattern = QueryPattern(config.get(), "sans-serif:lang=ja")) {
        FcResult result = FcResultNoMatch;
        // The list is not trimmed (FcFalse), so it keeps fonts that add no characters to those
        // before them. That matters because each face has to cover the text by itself.
        const FontSetPtr sorted(FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
        for (int i = 0; sorted && i < sorted->nfont; ++i) {
            // The font set drops its references when it is destroyed at the end of this block. The
            // extra reference is the one the candidate's PatternPtr later releases.
            FcPatternReference(sorted->fonts[i]);
            candidates.emplace_back(sorted->fonts[i]);
        }
    }

    std::vector<FontFile> faces;
    for (const PatternPtr& candidate : candidates) {
        if (!CharsetCovers(*candidate, text)) continue;
        const std::optional<fontlookup::FontFile> file = FileOf(*candidate);
        if (!file) continue;
        // The best matches come again in the sorted list.
        const bool known = std::any_of(faces.begin(), faces.end(), [&](const FontFile& face) {
            // The path alone does not identify a face: a collection file holds several, told apart
            // by index.
            return face.path == file->path && face.index == file->index;
        });
        if (!known) faces.push_back({file->path, file->index});
    }
    // This may be an empty list; nullopt is kept for a configuration that did not load.
    return faces;
}

std::optional<FontFile> FontconfigLocator::JapaneseGothicFace(std::u32string_view text) {
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    // The names are tried in order, but fontconfig may answer the first with another family, which
    // is taken if it covers the text.
    for (const char* name : {"IPAGothic:lang=ja", "IPAPGothic:lang=ja", "sans-serif:lang=ja"}) {
        const PatternPtr pattern = QueryPattern(config.get(), name);
        if (!pattern) continue;
        const PatternPtr match = BestMatch(config.get(), *pattern);
        if (!match || !CharsetCovers(*match, text)) continue;
        if (auto file = FileOf(*match)) return FontFile{file->path, file->index};
    }
    return std::nullopt;
}

}  // namespace varnok
