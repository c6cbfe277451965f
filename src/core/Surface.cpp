#include "core/Surface.hpp"

#include <algorithm>

namespace varnok {

void Surface::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0);
}

void Surface::Fill(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    if (pixels_.empty()) return;
    if (blue == green && green == red) {
        std::fill(pixels_.begin(), pixels_.end(), blue);
        return;
    }
    // One row by pixel, the others copied from it.
    std::uint8_t* first = pixels_.data();
    for (int x = 0; x < width_; ++x) {
        first[x * 3] = blue;
        first[x * 3 + 1] = green;
        first[x * 3 + 2] = red;
    }
    for (int y = 1; y < height_; ++y)
        std::copy(first, first + Stride(), Row(y));
}

void Surface::CopyFrom(const Surface& other) {
    if (other.width_ != width_ || other.height_ != height_) Resize(other.width_, other.height_);
    std::copy(other.pixels_.begin(), other.pixels_.end(), pixels_.begin());
}

void CopyRect(const Surface& source, int sx, int sy, Surface& target, int tx, int ty, int width,
              int height) {
    const int left = std::max({0, -sx, -tx});
    const int right = std::min({width, source.Width() - sx, target.Width() - tx});
    if (left >= right) return;
    for (int y = 0; y < height; ++y) {
        if (sy + y < 0 || sy + y >= source.Height() || ty + y < 0 || ty + y >= target.Height())
            continue;
        std::copy_n(source.Row(sy + y) + (sx + left) * 3, (right - left) * 3,
                    target.Row(ty + y) + (tx + left) * 3);
    }
}

}  // namespace varnok
