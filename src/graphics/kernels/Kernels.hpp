#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Surface.hpp"

namespace varnok::kernels {

// Every blend of the engine is a byte rule applied to rows of 24-bit pixels;
// colour channels are not told apart. Row kernels count their work in groups
// of 8 bytes, as callers always have: a row of width w passes (w * 3) / 8
// groups and its last (w * 3) % 8 bytes stay as they were, unless the drawer
// handles them itself. Products are 16-bit and the result is the high byte of
// their sum: no rounding.
//
// The row kernels come in a portable form and in vector forms chosen at run
// time; all give the same bytes.
struct RowKernels {
    // d = (b * w + a * (256 - w)) >> 8, w in 0 .. 256.
    void (*crossfade)(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups, int w,
                      std::uint8_t* d);
    // d = (a * (255 - m) + b * m) >> 8; a group whose 8 mask bytes are all 0
    // is copied from a unchanged.
    void (*maskedBlend)(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                        const std::uint8_t* mask, std::uint8_t* d);
    // d = min(255, p + level) and d = max(0, p - level), the level taken as
    // 0 .. 255.
    void (*maskRaise)(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d);
    void (*maskLower)(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d);
    // d = (s * v) >> 8.
    void (*scale)(const std::uint8_t* s, std::size_t groups, int v, std::uint8_t* d);
    // d = min(255, a + b).
    void (*saturatingAdd)(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                          std::uint8_t* d);
    const char* name;
};

const RowKernels& PortableKernels();
// nullptr when the processor or the build lacks them.
const RowKernels* Sse2Kernels();
const RowKernels* Avx2Kernels();
// The fastest set this processor runs.
const RowKernels& ActiveKernels();

// Whole-surface and drawing forms, built on the active row kernels.

// dst = crossfade of `newer` (weight w) and `older` (256 - w), all 800 x 600.
void CrossfadeScreen(const Surface& newer, const Surface& older, int w, Surface& dst);
// work = older * a + newer * (256 - a) over the 80 x 60 rectangle at (x, y).
void CrossfadeTile(const Surface& older, const Surface& newer, Surface& work, int x, int y, int a);
// d = (b * w + a * (256 - w)) >> 8 over `groups` groups.
void CrossfadeRow(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups, int w,
                  std::uint8_t* d);
// The same over (pixels * 3) / 8 groups.
void CrossfadeRowPixels(const std::uint8_t* a, const std::uint8_t* b, std::size_t pixels, int level,
                        std::uint8_t* d);
void MaskedBlendRow(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                    const std::uint8_t* mask, std::uint8_t* d);
// dst = masked blend of a and b with `mask`, row by row.
void MaskedBlendScreen(const Surface& a, const Surface& b, const Surface& mask, Surface& dst);
// dst = pattern raised or lowered by `level`, saturating, over the pattern's
// height and (width * 3) / 8 groups.
void MaskRaise(const Surface& pattern, Surface& dst, int level);
void MaskLower(const Surface& pattern, Surface& dst, int level);
// dst = (source * v) >> 8.
void ScaleScreen(const Surface& source, Surface& dst, int v);
// dst = min(255, a + b) over a's height and width.
void SaturatingAdd(const Surface& a, const Surface& b, Surface& dst);

// Draws `picture` through `mask` into `dst` with its top-left at (x, y),
// clipped; whole runs of 8 pixels by the row kernel, the rest byte by byte.
void DrawWithMask(Surface& dst, const Surface& picture, const Surface& mask, int y, int x);
// The picture's left half is the image, its right half the mask.
void DrawRightHalfMask(Surface& dst, int x, const Surface& picture, int y);
// The picture's upper half is the image, its lower half the mask; nothing is
// drawn when it does not fit the destination.
void DrawLowerHalfMask(Surface& dst, int x, const Surface& picture, int y);
// Copies the `from` area of `source` (which must lie inside it) with its
// top-left at `to`, leaving out the pixels of the key colour (blue, green,
// red) and whatever falls outside `dst`.
void DrawColourKeyed(Surface& dst, Point to, const Surface& source, Rect from,
                     const std::uint8_t (&key)[3]);

}  // namespace varnok::kernels
