#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// One face of a font file.
struct FontFile {
    std::string path;
    int index = 0;  // of the face within the file
};

// Spaces and control characters are drawn as nothing: no face needs a glyph
// for them, and a face is never refused for lacking one.
inline bool NeedsNoGlyph(char32_t character) {
    return character <= 0x20 || (character >= 0x7F && character < 0xA0);
}

// Finds the font files that the backends draw their own boxes and dialogs
// with. The machine's font database is known above this layer; the backend
// only opens the files it is given.
class FontLocator {
  public:
    virtual ~FontLocator() = default;

    // The Japanese sans-serif faces that have every character of `text` that
    // needs a glyph, best first; possibly none. nullopt with a readable `error` when the
    // font database cannot be read at all.
    virtual std::optional<std::vector<FontFile>> JapaneseSansFaces(std::u32string_view text,
                                                                   std::string* error) = 0;
    // A Japanese Gothic face that has every character of `text` that needs a
    // glyph, IPA Gothic first; nullopt when there is none.
    virtual std::optional<FontFile> JapaneseGothicFace(std::u32string_view text) = 0;
};

}  // namespace varnok
