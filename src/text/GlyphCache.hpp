#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace varnok {

constexpr int kCellWidth = 32;
constexpr int kCellHeight = 35;
constexpr std::size_t kCellBytes = kCellWidth * kCellHeight;
constexpr std::size_t kGlyphCacheCapacity = 1000;

// One character's ink coverage in its 32 x 35 cell, a byte a pixel.
using GlyphCell = std::array<std::uint8_t, kCellBytes>;

// A rendered character as the blend rows take it: coverage and shadow mask,
// three equal bytes a pixel.
struct PreparedGlyph {
    std::array<std::uint8_t, kCellBytes * 3> coverage;
    std::array<std::uint8_t, kCellBytes * 3> shadow;
};

// Rendered cells by character code. Entries are appended until the cache is
// full and never evicted; the common kana are put in first, so the linear
// search seldom goes far.
class GlyphCache {
  public:
    GlyphCache() { entries_.reserve(kGlyphCacheCapacity); }

    const PreparedGlyph* Find(std::uint32_t code) const;
    // False when the cache is full: the cell is then rendered every time.
    // `coverage` and `shadow` are the cell's 3360 bytes each.
    bool Add(std::uint32_t code, std::span<const std::uint8_t> coverage,
             std::span<const std::uint8_t> shadow);
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint32_t code;
        PreparedGlyph glyph;
    };
    std::vector<Entry> entries_;
};

}  // namespace varnok
