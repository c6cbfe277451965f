// The row kernels in 128-bit packed-integer form. SSE2 is part of every
// x86-64 processor, so this set needs no run-time check there. Each vector
// step covers two 8-byte groups; an odd group count ends with one 8-byte step
// on the low half of a register, so nothing past groups * 8 bytes is read or
// written. Every step loads all its inputs before it stores, which keeps the
// destination free to be the same row as a source.
#include "graphics/kernels/Kernels.hpp"

#if defined(__x86_64__)

#include <emmintrin.h>

#include <algorithm>

namespace varnok::kernels {

namespace {

__m128i Load16(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store16(std::uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
__m128i Load8(const std::uint8_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}
void Store8(std::uint8_t* p, __m128i v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
}

// Only the low 16 bits of a weight take part, as in the portable form's
// arithmetic modulo 2^16; unsigned, so that 256 - w cannot overflow.
__m128i Weight(unsigned w) {
    return _mm_set1_epi16(static_cast<short>(static_cast<std::uint16_t>(w)));
}

// (b * wb + a * wa) >> 8 per byte, products and their sum kept to 16 bits.
__m128i CrossfadeStep(__m128i a, __m128i b, __m128i wa, __m128i wb) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
    const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
    return _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
}

void Crossfade(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups, int w,
               std::uint8_t* d) {
    const unsigned weight = static_cast<unsigned>(w);
    const __m128i wb = Weight(weight), wa = Weight(256u - weight);
    const std::size_t bytes = groups * 8;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        Store16(d + i, CrossfadeStep(Load16(a + i), Load16(b + i), wa, wb));
    if (i < bytes) Store8(d + i, CrossfadeStep(Load8(a + i), Load8(b + i), wa, wb));
}

// (a * (255 - m) + b * m) >> 8 per byte, without the all-zero shortcut.
__m128i MaskedBlendStep(__m128i a, __m128i b, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i mLow = _mm_unpacklo_epi8(m, zero), mHigh = _mm_unpackhi_epi8(m, zero);
    const __m128i low =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(full, mLow)),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), mLow));
    const __m128i high =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(full, mHigh)),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), mHigh));
    return _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
}

// The all-zero shortcut group by group, chosen without a branch: a
// transparent group keeps a unchanged. A 64-bit lane is zero when both of its
// 32-bit halves are. (Skipping wholly transparent steps with a branch was
// measured slower: the test costs about what it saves.)
__m128i MaskedBlendGroups(__m128i a, __m128i b, __m128i m) {
    const __m128i zeroWords = _mm_cmpeq_epi32(m, _mm_setzero_si128());
    const __m128i zeroGroups =
        _mm_and_si128(zeroWords, _mm_shuffle_epi32(zeroWords, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_or_si128(_mm_and_si128(zeroGroups, a),
                        _mm_andnot_si128(zeroGroups, MaskedBlendStep(a, b, m)));
}

void MaskedBlend(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                 const std::uint8_t* mask, std::uint8_t* d) {
    const std::size_t bytes = groups * 8;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        Store16(d + i, MaskedBlendGroups(Load16(a + i), Load16(b + i), Load16(mask + i)));
    // The zeros above an 8-byte load make a transparent group, not stored.
    if (i < bytes) Store8(d + i, MaskedBlendGroups(Load8(a + i), Load8(b + i), Load8(mask + i)));
}

// The level is a byte; the portable form clamps it the same way.
__m128i LevelBytes(int level) {
    return _mm_set1_epi8(static_cast<char>(std::clamp(level, 0, 255)));
}

void MaskRaise(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d) {
    const __m128i l = LevelBytes(level);
    const std::size_t bytes = groups * 8;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        Store16(d + i, _mm_adds_epu8(Load16(p + i), l));
    if (i < bytes) Store8(d + i, _mm_adds_epu8(Load8(p + i), l));
}

void MaskLower(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d) {
    const __m128i l = LevelBytes(level);
    const std::size_t bytes = groups * 8;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        Store16(d + i, _mm_subs_epu8(Load16(p + i), l));
    if (i < bytes) Store8(d + i, _mm_subs_epu8(Load8(p + i), l));
}

// (s * v) >> 8 on the low 16 bits of the product.
__m128i ScaleStep(__m128i s, __m128i v) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), v);
    const __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), v);
    return _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
}

void Scale(const std::uint8_t* s, std::size_t groups, int v, std::uint8_t* d) {
    const __m128i factor = Weight(static_cast<unsigned>(v));
    const std::size_t bytes = groups * 8;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        Store16(d + i, ScaleStep(Load16(s + i), factor));
    if (i < bytes) Store8(d + i, ScaleStep(Load8(s + i), factor));
}

void SaturatingAdd(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                   std::uint8_t* d) {
    const std::size_t bytes = groups * 8;
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16)
        Store16(d + i, _mm_adds_epu8(Load16(a + i), Load16(b + i)));
    if (i < bytes) Store8(d + i, _mm_adds_epu8(Load8(a + i), Load8(b + i)));
}

}  // namespace

const RowKernels* Sse2Kernels() {
    static constexpr RowKernels kSse2{Crossfade, MaskedBlend,   MaskRaise, MaskLower,
                                      Scale,     SaturatingAdd, "sse2"};
    return &kSse2;
}

}  // namespace varnok::kernels

#else

namespace varnok::kernels {

const RowKernels* Sse2Kernels() {
    return nullptr;
}

}  // namespace varnok::kernels

#endif
