/*
 * Stores prepared glyphs in the order they are added and finds them by a linear search from the
 * front.
 */
#include "text/GlyphCache.hpp"

#include <algorithm>

namespace varnok {

const PreparedGlyph* GlyphCache::Find(std::uint32_t code) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [code](const Entry& entry) { return entry.code == code; });
    return found == entries_.end() ? nullptr : &found->glyph;
}

bool GlyphCache::Add(std::uint32_t code, std::span<const std::uint8_t> coverage,
                     std::span<const std::uint8_t> shadow) {
    // A wrong size is refused too, since the copies below would overrun or part-fill the arrays.
    // Codes are not checked for duplicates: Find returns the earliest entry, so callers look there
    // first.
    if (entries_.size() >= kGlyphCacheCapacity || coverage.size() != kCellBytes * 3 ||
        shadow.size() != kCellBytes * 3)
        return false;
    Entry& entry = entries_.emplace_back();
    entry.code = code;
    std::copy(coverage.begin(), coverage.end(), entry.glyph.coverage.begin());
    std::copy(shadow.begin(), shadow.end(), entry.glyph.shadow.begin());
    return true;
}

}  // namespace varnok
