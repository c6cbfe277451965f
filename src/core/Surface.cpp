#include "core/Surface.hpp"

#include <algorithm>

namespace varnok {

void Surface::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0);
}

void Surface::Fill(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    for (std::size_t i = 0; i + 2 < pixels_.size(); i += 3) {
        pixels_[i] = blue;
        pixels_[i + 1] = green;
        pixels_[i + 2] = red;
    }
}

void Surface::CopyFrom(const Surface& other) {
    if (other.width_ != width_ || other.height_ != height_) Resize(other.width_, other.height_);
    std::copy(other.pixels_.begin(), other.pixels_.end(), pixels_.begin());
}

}  // namespace varnok
