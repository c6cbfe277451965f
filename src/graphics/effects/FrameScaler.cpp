/*
 * Doubles a picture in two passes over the target. ScaleTwice first widens each source row into an
 * even target row, then fills the odd rows from the even rows around them. The second pass reads
 * finished target rows, so it has to wait for the first.
 */
#include "graphics/effects/FrameScaler.hpp"

#include <cstring>

namespace varnok {

namespace {

// Halving before adding keeps the sum within a byte at the cost of the low bits: 255 and 255 give
// 254.
std::uint8_t Mean(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a >> 1) + (b >> 1));
}

void WidenRow(const std::uint8_t* in, int width, std::uint8_t* out, bool smooth) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* a = in + x * 3;
        const std::uint8_t* b = x + 1 < width ? a + 3 : a;
        std::uint8_t* even = out + x * 6;
        for (int c = 0; c < 3; ++c) {
            even[c] = a[c];
            even[3 + c] = smooth ? Mean(a[c], b[c]) : a[c];
        }
    }
    // The last column has no right neighbour: it repeats the one before.
    if (smooth && width > 0) std::memcpy(out + (width * 2 - 1) * 3, out + (width * 2 - 2) * 3, 3);
}

}  // namespace

void ScaleTwice(const Surface& source, Surface& target, bool smooth) {
    const int width = source.Width();
    const int height = source.Height();
    if (target.Width() != width * 2 || target.Height() != height * 2)
        target.Resize(width * 2, height * 2);
    if (width == 0 || height == 0) return;
    for (int y = 0; y < height; ++y)
        WidenRow(source.Row(y), width, target.Row(y * 2), smooth);
    const std::size_t stride = target.Stride();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* odd = target.Row(y * 2 + 1);
        const std::uint8_t* above = target.Row(y * 2);
        if (!smooth || y + 1 >= height) {
            std::memcpy(odd, above, stride);
            continue;
        }
        const std::uint8_t* below = target.Row(y * 2 + 2);
        for (std::size_t i = 0; i < stride; ++i)
            odd[i] = Mean(above[i], below[i]);
    }
    // The last two rows have no row below to mean with: they repeat the two
    // before them.
    if (smooth && height >= 2) {
        // With a height of 3, rows 4 and 5 take over rows 2 and 3. This has to follow the loop,
        // because row 3 is the mean of row 2 and the old row 4.
        std::memcpy(target.Row(height * 2 - 2), target.Row(height * 2 - 4), stride);
        std::memcpy(target.Row(height * 2 - 1), target.Row(height * 2 - 3), stride);
    }
}

}  // namespace varnok
