#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/HeapBytes.hpp"

namespace varnok {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};
struct Point {
    int x = 0, y = 0;
};
struct Size {
    int width = 0, height = 0;
};

// A 24-bit picture: rows top-down, three bytes per pixel in blue, green, red
// order, no row padding.
//
// A new or resized surface is black. Its pixels come zeroed from the
// allocator (calloc), which for a picture of any size maps fresh pages from
// the system: they take memory only when first written, and nothing zeroes
// them a second time. So surfaces that only some games or effects use cost
// nothing until then. Filling such a surface with black, or copying black
// between two of them, leaves those pages untouched as well.
class Surface {
  public:
    // A surface over `pixels` (from AllocateBytes), which holds at least
    // width x height x 3 bytes (more is allowed and left unused): a decoder
    // that writes the picture in place hands it over without a copy.
    static Surface Adopt(int width, int height, HeapBytes pixels);

    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    // Black at the new size (also at the same size).
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t Stride() const { return static_cast<std::size_t>(width_) * 3; }
    std::size_t ByteSize() const { return size_; }

    std::uint8_t* Row(int y) {
        freshBlack_ = false;
        return pixels_.get() + static_cast<std::size_t>(y) * Stride();
    }
    const std::uint8_t* Row(int y) const {
        return pixels_.get() + static_cast<std::size_t>(y) * Stride();
    }
    std::span<std::uint8_t> Bytes() {
        freshBlack_ = false;
        return {pixels_.get(), size_};
    }
    std::span<const std::uint8_t> Bytes() const { return {pixels_.get(), size_}; }
    // Whether the pixels are as they came zeroed from the allocator: no
    // writable row or byte has been handed out since.
    bool FreshBlack() const { return freshBlack_; }

    void Fill(std::uint8_t blue, std::uint8_t green, std::uint8_t red);
    void CopyFrom(const Surface& other);

  private:
    // Storage for `width` x `height`, zeroed when `zeroed`, else as it comes.
    void Allocate(int width, int height, bool zeroed);

    int width_ = 0, height_ = 0;
    std::size_t size_ = 0;
    HeapBytes pixels_;
    // Only new zeroed storage sets it, never a fill: a row handed out
    // earlier may still be written after a fill.
    bool freshBlack_ = false;
};

// Copies the `width` x `height` rectangle at (sx, sy) of `source` to (tx, ty)
// of `target`; whatever lies outside either surface is left out.
void CopyRect(const Surface& source, int sx, int sy, Surface& target, int tx, int ty, int width,
              int height);

}  // namespace varnok
