#include "text/GlyphCache.hpp"

#include <algorithm>

namespace varnok {

const GlyphCell* GlyphCache::Find(std::uint32_t code) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [code](const Entry& entry) { return entry.code == code; });
    return found == entries_.end() ? nullptr : &found->cell;
}

bool GlyphCache::Add(std::uint32_t code, const GlyphCell& cell) {
    if (entries_.size() >= kGlyphCacheCapacity) return false;
    entries_.push_back({code, cell});
    return true;
}

}  // namespace varnok
