/*
 * Manages the pixel storage of pictures and copies or fills their pixels. A resize, or a copy to
 * another size, goes through one allocation routine that keeps the old storage when the byte count
 * stays the same. A flag saying that the storage still holds the allocator's zeroes travels with
 * the pixels, so black fills and black-to-black copies can skip the memory. Code that writes
 * pixels must clear that flag first, or a later skip would leave old content showing.
 */
#include "core/Surface.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace varnok {

void Surface::Allocate(int width, int height, bool zeroed) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    // Only the byte count matters here, not the shape: 4 x 2 and 2 x 4 both need 24 bytes and
    // share the storage.
    if (size == size_ && pixels_) {
        if (zeroed && !freshBlack_) std::memset(pixels_.get(), 0, size_);
        if (!zeroed) freshBlack_ = false;
    } else {
        pixels_.reset();
        freshBlack_ = false;
        if (size > 0) {
            pixels_ = zeroed ? AllocateZeroedBytes(size) : AllocateBytes(size);
            if (!pixels_) throw std::bad_alloc();
            freshBlack_ = zeroed;
        }
    }
    width_ = width;
    height_ = height;
    size_ = size;
}

// Negative sizes count as 0, and a picture without area keeps no storage. The black flag stays
// false because the content is unknown.
Surface Surface::Adopt(int width, int height, HeapBytes pixels) {
    Surface surface;
    surface.width_ = std::max(width, 0);
    surface.height_ = std::max(height, 0);
    surface.size_ =
        static_cast<std::size_t>(surface.width_) * static_cast<std::size_t>(surface.height_) * 3;
    if (surface.size_ > 0) surface.pixels_ = std::move(pixels);
    return surface;
}

void Surface::Resize(int width, int height) {
    Allocate(width, height, true);
}

Surface::Surface(const Surface& other) {
    // Copying an untouched black surface only asks for zeroed storage of its own; the source's
    // bytes are not read.
    Allocate(other.width_, other.height_, other.freshBlack_);
    if (size_ > 0 && !other.freshBlack_) std::memcpy(pixels_.get(), other.pixels_.get(), size_);
}

Surface& Surface::operator=(const Surface& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

Surface::Surface(Surface&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      size_(other.size_),
      pixels_(std::move(other.pixels_)),
      freshBlack_(other.freshBlack_) {
    // The emptied source becomes 0 x 0, so its size no longer promises bytes that now belong here.
    other.width_ = other.height_ = 0;
    other.size_ = 0;
    other.freshBlack_ = false;
}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    size_ = other.size_;
    pixels_ = std::move(other.pixels_);
    freshBlack_ = other.freshBlack_;
    other.width_ = other.height_ = 0;
    other.size_ = 0;
    other.freshBlack_ = false;
    return *this;
}

void Surface::Fill(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    if (size_ == 0) return;
    if (freshBlack_ && blue == 0 && green == 0 && red == 0) return;
    freshBlack_ = false;
    // With three equal channels every byte is the same, so one memset covers the picture.
    if (blue == green && green == red) {
        std::memset(pixels_.get(), blue, size_);
        return;
    }
    // One row by pixel, the others copied from it.
    std::uint8_t* first = pixels_.get();
    for (int x = 0; x < width_; ++x) {
        first[x * 3] = blue;
        first[x * 3 + 1] = green;
        first[x * 3 + 2] = red;
    }
    for (int y = 1; y < height_; ++y)
        std::copy(first, first + Stride(), Row(y));
}

void Surface::CopyFrom(const Surface& other) {
    if (this == &other) return;
    // Every byte is overwritten next: no zeroing first.
    if (other.width_ != width_ || other.height_ != height_)
        Allocate(other.width_, other.height_, false);
    if (freshBlack_ && other.freshBlack_) return;
    freshBlack_ = false;
    if (size_ > 0) std::memcpy(pixels_.get(), other.pixels_.get(), size_);
}

void CopyRect(const Surface& source, int sx, int sy, Surface& target, int tx, int ty, int width,
              int height) {
    // Columns are clipped once for all rows. With sx = -2, tx = 0, width 10, a source 5 wide and a
    // target 20 wide, left is 2 and right is 7: source columns 0 to 4 land on target columns 2 to
    // 6.
    const int left = std::max({0, -sx, -tx});
    const int right = std::min({width, source.Width() - sx, target.Width() - tx});
    if (left >= right) return;
    if (source.FreshBlack() && target.FreshBlack()) return;  // black onto black
    for (int y = 0; y < height; ++y) {
        if (sy + y < 0 || sy + y >= source.Height() || ty + y < 0 || ty + y >= target.Height())
            continue;
        std::copy_n(source.Row(sy + y) + (sx + left) * 3, (right - left) * 3,
                    target.Row(ty + y) + (tx + left) * 3);
    }
}

}  // namespace varnok
