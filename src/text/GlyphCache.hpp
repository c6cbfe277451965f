#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace varnok {

constexpr int kCellWidth = 32;
constexpr int kCellHeight = 35;
constexpr std::size_t kCellBytes = kCellWidth * kCellHeight;
constexpr std::size_t kGlyphCacheCapacity = 1000;

// One character's ink coverage in its 32 x 35 cell, a byte a pixel.
using GlyphCell = std::array<std::uint8_t, kCellBytes>;

// Rendered cells by character code. Entries are appended until the cache is
// full and never evicted; the common kana are put in first, so the linear
// search seldom goes far.
class GlyphCache {
  public:
    GlyphCache() { entries_.reserve(kGlyphCacheCapacity); }

    const GlyphCell* Find(std::uint32_t code) const;
    // False when the cache is full: the cell is then rendered every time.
    bool Add(std::uint32_t code, const GlyphCell& cell);
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint32_t code;
        GlyphCell cell;
    };
    std::vector<Entry> entries_;
};

}  // namespace varnok
