/*
 * Blends, masks, scales and adds surfaces of 3-byte pixels by handing their rows to the kernel
 * table from ActiveKernels. The whole-surface functions clip to the smallest surface involved,
 * turn the width into 8-byte groups and loop over the rows. DrawWithMask and DrawRightHalfMask go
 * through DrawClipped, which trims a picture at the edges of the target, while DrawLowerHalfMask
 * draws its picture at full size or not at all. DrawColourKeyed uses no kernel and copies pixel by
 * pixel.
 */
#include <algorithm>
#include <cstring>

#include "graphics/kernels/Kernels.hpp"

namespace varnok::kernels {

namespace {

// Kernels count in groups of 8 bytes and a pixel takes 3, so 800 pixels are 2400 bytes or 300
// groups. The division rounds down: 81 pixels are 243 bytes and give 30 groups, which leaves out
// the last 3 bytes. A negative width counts as 0, since the cast would otherwise make it huge.
std::size_t Groups(int width) {
    return static_cast<std::size_t>(std::max(width, 0)) * 3 / 8;
}

// Rows both surfaces have.
int CommonHeight(const Surface& a, const Surface& b) {
    return std::min(a.Height(), b.Height());
}

}  // namespace

void CrossfadeRow(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups, int w,
                  std::uint8_t* d) {
    ActiveKernels().crossfade(a, b, groups, w, d);
}

// Takes its length in pixels where CrossfadeRow takes groups: 80 pixels are 240 bytes, thus 30
// groups.
void CrossfadeRowPixels(const std::uint8_t* a, const std::uint8_t* b, std::size_t pixels, int level,
                        std::uint8_t* d) {
    ActiveKernels().crossfade(a, b, pixels * 3 / 8, level, d);
}

void MaskedBlendRow(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                    const std::uint8_t* mask, std::uint8_t* d) {
    ActiveKernels().maskedBlend(a, b, groups, mask, d);
}

void CrossfadeScreen(const Surface& newer, const Surface& older, int w, Surface& dst) {
    const auto& k = ActiveKernels();
    const int height = std::min({newer.Height(), older.Height(), dst.Height()});
    const std::size_t groups = Groups(std::min({newer.Width(), older.Width(), dst.Width()}));
    // The older row goes to the kernel first here, while CrossfadeTile passes the newer row first,
    // so a weight meant for one cannot be handed unchanged to the other.
    for (int y = 0; y < height; ++y)
        k.crossfade(older.Row(y), newer.Row(y), groups, w, dst.Row(y));
}

void CrossfadeTile(const Surface& older, const Surface& newer, Surface& work, int x, int y, int a) {
    const auto& k = ActiveKernels();
    // A tile is 80 x 60 pixels, cut short by the smallest surface. At x = 760 on surfaces 800
    // wide, `right` is 800, which leaves 40 pixels or 15 groups.
    const int right = std::min({x + 80, older.Width(), newer.Width(), work.Width()});
    const int bottom = std::min({y + 60, older.Height(), newer.Height(), work.Height()});
    // `bottom` needs no test of its own, because the loop does not run when it is not beyond `y`.
    if (x < 0 || y < 0 || right <= x) return;
    const std::size_t groups = Groups(right - x);
    const std::size_t offset = static_cast<std::size_t>(x) * 3;
    for (int row = y; row < bottom; ++row)
        k.crossfade(newer.Row(row) + offset, older.Row(row) + offset, groups, a,
                    work.Row(row) + offset);
}

void MaskedBlendScreen(const Surface& a, const Surface& b, const Surface& mask, Surface& dst) {
    const auto& k = ActiveKernels();
    const int height = std::min({a.Height(), b.Height(), mask.Height(), dst.Height()});
    const std::size_t groups = Groups(std::min({a.Width(), b.Width(), mask.Width(), dst.Width()}));
    for (int y = 0; y < height; ++y)
        k.maskedBlend(a.Row(y), b.Row(y), groups, mask.Row(y), dst.Row(y));
}

void MaskRaise(const Surface& pattern, Surface& dst, int level) {
    const auto& k = ActiveKernels();
    const int height = CommonHeight(pattern, dst);
    const std::size_t groups = Groups(std::min(pattern.Width(), dst.Width()));
    for (int y = 0; y < height; ++y)
        k.maskRaise(pattern.Row(y), groups, level, dst.Row(y));
}

void MaskLower(const Surface& pattern, Surface& dst, int level) {
    const auto& k = ActiveKernels();
    const int height = CommonHeight(pattern, dst);
    const std::size_t groups = Groups(std::min(pattern.Width(), dst.Width()));
    for (int y = 0; y < height; ++y)
        k.maskLower(pattern.Row(y), groups, level, dst.Row(y));
}

void ScaleScreen(const Surface& source, Surface& dst, int v) {
    const auto& k = ActiveKernels();
    const int height = CommonHeight(source, dst);
    const std::size_t groups = Groups(std::min(source.Width(), dst.Width()));
    for (int y = 0; y < height; ++y)
        k.scale(source.Row(y), groups, v, dst.Row(y));
}

void SaturatingAdd(const Surface& a, const Surface& b, Surface& dst) {
    const auto& k = ActiveKernels();
    const int height = std::min({a.Height(), b.Height(), dst.Height()});
    const std::size_t groups = Groups(std::min({a.Width(), b.Width(), dst.Width()}));
    for (int y = 0; y < height; ++y)
        k.saturatingAdd(a.Row(y), b.Row(y), groups, dst.Row(y));
}

namespace {

// The clipped masked draw shared by the separate-mask and right-half forms:
// `maskOffset` is where a row's mask starts relative to the picture row.
void DrawClipped(Surface& dst, const Surface& picture, int width, int height, const Surface& mask,
                 std::size_t maskOffsetBytes, int y, int x) {
    int skipX = 0, skipY = 0;
    // What is cut off on the left is also skipped in the picture and mask: x = -10 with width 50
    // becomes x = 0, width 40 and skipX 10.
    if (x < 0) {
        width += x;
        skipX = -x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        skipY = -y;
        y = 0;
    }
    // Sizes must be positive before the casts to size_t below. A `y` equal to the target's height
    // passes here, but the clipping then makes the height 0 and the second test returns.
    if (x >= dst.Width() || y > dst.Height() || height <= 0 || width <= 0) return;
    width = std::min(width, dst.Width() - x);
    height = std::min(height, dst.Height() - y);
    height = std::min(height, picture.Height() - skipY);
    height = std::min(height, mask.Height() - skipY);
    if (height <= 0) return;
    const auto& k = ActiveKernels();
    // Eight pixels are exactly 3 groups, so the kernel takes whole blocks of 8 pixels and the byte
    // loop the rest. Width 13 gives the kernel 24 bytes and the loop bytes 24 to 38.
    const std::size_t wholeGroups = static_cast<std::size_t>(width / 8) * 3;
    const std::size_t wholeBytes = wholeGroups * 8;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* source = picture.Row(skipY + r) + static_cast<std::size_t>(skipX) * 3;
        const std::uint8_t* maskRow =
            mask.Row(skipY + r) + maskOffsetBytes + static_cast<std::size_t>(skipX) * 3;
        std::uint8_t* target = dst.Row(y + r) + static_cast<std::size_t>(x) * 3;
        k.maskedBlend(target, source, wholeGroups, maskRow, target);
        for (std::size_t i = wholeBytes; i < rowBytes; ++i) {
            const unsigned m = maskRow[i];
            // Each colour byte has its own mask byte: target 100, source 200 and mask 128 give
            // (12700 + 25600) >> 8 = 149.
            target[i] = static_cast<std::uint8_t>((target[i] * (255u - m) + source[i] * m) >> 8);
        }
    }
}

}  // namespace

void DrawWithMask(Surface& dst, const Surface& picture, const Surface& mask, int y, int x) {
    // A mask narrower than its picture would be read past its rows.
    const int width = std::min(picture.Width(), mask.Width());
    DrawClipped(dst, picture, width, picture.Height(), mask, 0, y, x);
}

// The picture carries its mask in its right half, so it is passed as both picture and mask, with
// each mask row starting `half` pixels in.
void DrawRightHalfMask(Surface& dst, int x, const Surface& picture, int y) {
    const int half = picture.Width() / 2;
    DrawClipped(dst, picture, half, picture.Height(), picture, static_cast<std::size_t>(half) * 3,
                y, x);
}

void DrawLowerHalfMask(Surface& dst, int x, const Surface& picture, int y) {
    const int width = picture.Width();
    const int half = picture.Height() / 2;
    // Only the upper half is drawn, so only `half` rows have to fit; a picture 100 high takes
    // colour from rows 0 to 49 and mask from rows 50 to 99.
    if (x < 0 || y < 0 || dst.Width() < x + width || dst.Height() < y + half) return;
    const auto& k = ActiveKernels();
    const std::size_t groups = Groups(width);
    for (int r = 0; r < half; ++r) {
        std::uint8_t* target = dst.Row(y + r) + static_cast<std::size_t>(x) * 3;
        k.maskedBlend(target, picture.Row(r), groups, picture.Row(half + r), target);
    }
}

// Clips against `dst` alone, so the caller must keep `from` inside `source`. A pixel is left out
// only when all three of its bytes equal the key.
void DrawColourKeyed(Surface& dst, Point to, const Surface& source, Rect from,
                     const std::uint8_t (&key)[3]) {
    for (int y = 0; y < from.height; ++y) {
        const int ty = to.y + y;
        if (ty < 0 || ty >= dst.Height()) continue;
        const std::uint8_t* row = source.Row(from.y + y) + static_cast<std::size_t>(from.x) * 3;
        for (int x = 0; x < from.width; ++x) {
            const int tx = to.x + x;
            if (tx < 0 || tx >= dst.Width()) continue;
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
            if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) continue;
            std::memcpy(dst.Row(ty) + static_cast<std::size_t>(tx) * 3, p, 3);
        }
    }
}

}  // namespace varnok::kernels
