/*
 * Applies each row rule byte by byte in plain C++, as the set to fall back on when neither vector
 * set is available. The functions share no state; PortableKernels lists them in one constant
 * table, whose order must match the fields of RowKernels.
 */
#include <algorithm>
#include <cstring>

#include "graphics/kernels/Kernels.hpp"

namespace varnok::kernels {

namespace {

void Crossfade(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups, int w,
               std::uint8_t* d) {
    // Unsigned, so a weight above 256 wraps in a defined way. With a = 100, b = 200 and w = 64 the
    // sum is 12800 + 19200 = 32000, and its high byte is 125.
    const unsigned wb = static_cast<unsigned>(w), wa = 256u - wb;
    for (std::size_t i = 0; i < groups * 8; ++i)
        d[i] = static_cast<std::uint8_t>(((b[i] * wb + a[i] * wa) & 0xFFFFu) >> 8);
}

void MaskedBlend(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                 const std::uint8_t* mask, std::uint8_t* d) {
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t base = g * 8;
        std::uint64_t maskGroup;
        std::memcpy(&maskGroup, mask + base, 8);
        // The formula alone would darken a under a zero mask: 200 * 255 >> 8 is 199. Zero bytes in
        // a group with any nonzero mask byte still get that result.
        if (maskGroup == 0) {
            // memmove, because d may be the same row as a.
            std::memmove(d + base, a + base, 8);
            continue;
        }
        for (std::size_t i = base; i < base + 8; ++i) {
            const unsigned m = mask[i];
            d[i] = static_cast<std::uint8_t>((a[i] * (255u - m) + b[i] * m) >> 8);
        }
    }
}

// The level is a byte. Clamping it keeps a level outside 0 .. 255 from
// wrapping bytes around (a raise by -10 would turn 5 into 251), and matches
// the vector forms, which add and subtract one byte with saturation.
int LevelByte(int level) {
    return std::clamp(level, 0, 255);
}

void MaskRaiseRow(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d) {
    const int byte = LevelByte(level);
    for (std::size_t i = 0; i < groups * 8; ++i)
        d[i] = static_cast<std::uint8_t>(std::min(255, p[i] + byte));
}

void MaskLowerRow(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d) {
    const int byte = LevelByte(level);
    for (std::size_t i = 0; i < groups * 8; ++i)
        d[i] = static_cast<std::uint8_t>(std::max(0, p[i] - byte));
}

// A factor of 256 keeps the bytes as they are; larger ones can wrap: 200 * 400 = 80000 keeps
// 14464, giving 56.
void Scale(const std::uint8_t* s, std::size_t groups, int v, std::uint8_t* d) {
    for (std::size_t i = 0; i < groups * 8; ++i)
        d[i] = static_cast<std::uint8_t>(((s[i] * static_cast<unsigned>(v)) & 0xFFFFu) >> 8);
}

void Add(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups, std::uint8_t* d) {
    for (std::size_t i = 0; i < groups * 8; ++i)
        d[i] = static_cast<std::uint8_t>(std::min(255, a[i] + b[i]));
}

}  // namespace

const RowKernels& PortableKernels() {
    static constexpr RowKernels kPortable{Crossfade, MaskedBlend, MaskRaiseRow, MaskLowerRow,
                                          Scale,     Add,         "portable"};
    return kPortable;
}

}  // namespace varnok::kernels
