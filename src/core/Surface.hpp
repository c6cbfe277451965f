#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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
class Surface {
  public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t Stride() const { return static_cast<std::size_t>(width_) * 3; }
    std::size_t ByteSize() const { return pixels_.size(); }

    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * Stride();
    }
    std::span<std::uint8_t> Bytes() { return pixels_; }
    std::span<const std::uint8_t> Bytes() const { return pixels_; }

    void Fill(std::uint8_t blue, std::uint8_t green, std::uint8_t red);
    void CopyFrom(const Surface& other);

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Copies the `width` x `height` rectangle at (sx, sy) of `source` to (tx, ty)
// of `target`; whatever lies outside either surface is left out.
void CopyRect(const Surface& source, int sx, int sy, Surface& target, int tx, int ty, int width,
              int height);

}  // namespace varnok
