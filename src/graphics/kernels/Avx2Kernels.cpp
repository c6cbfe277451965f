// The row kernels in 256-bit packed-integer form. Only these functions are
// compiled for AVX2 (through the target attribute, not a build flag), so the
// program still starts on any x86-64 processor and takes this set only when
// the processor reports AVX2. A vector step covers four 8-byte groups; the
// last one to three groups go through one 16-byte and one 8-byte step on the
// low part of a register, so nothing past groups * 8 bytes is read or
// written. Every step loads all its inputs before it stores, which keeps the
// destination free to be the same row as a source.
#include "graphics/kernels/Kernels.hpp"

#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>

#define VARNOK_AVX2 __attribute__((target("avx2")))

namespace varnok::kernels {

namespace {

VARNOK_AVX2 __m256i Load32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
VARNOK_AVX2 void Store32(std::uint8_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
// The shorter loads fill the rest of the register with zeros.
VARNOK_AVX2 __m256i Load16(const std::uint8_t* p) {
    return _mm256_zextsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
VARNOK_AVX2 void Store16(std::uint8_t* p, __m256i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
}
VARNOK_AVX2 __m256i Load8(const std::uint8_t* p) {
    return _mm256_zextsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
VARNOK_AVX2 void Store8(std::uint8_t* p, __m256i v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
}

// The row walks of the kernels with one and with two sources: `step` maps
// 32 bytes of each source to 32 bytes of the destination, over a row of
// `bytes` bytes, a multiple of 8.
template <typename Step>
VARNOK_AVX2 void OneSourceRow(const std::uint8_t* s, std::size_t bytes, std::uint8_t* d,
                              const Step& step) {
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
        Store32(d + i, step(Load32(s + i)));
    if (i + 16 <= bytes) {
        Store16(d + i, step(Load16(s + i)));
        i += 16;
    }
    if (i < bytes) Store8(d + i, step(Load8(s + i)));
}

template <typename Step>
VARNOK_AVX2 void TwoSourceRow(const std::uint8_t* a, const std::uint8_t* b, std::size_t bytes,
                              std::uint8_t* d, const Step& step) {
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
        Store32(d + i, step(Load32(a + i), Load32(b + i)));
    if (i + 16 <= bytes) {
        Store16(d + i, step(Load16(a + i), Load16(b + i)));
        i += 16;
    }
    if (i < bytes) Store8(d + i, step(Load8(a + i), Load8(b + i)));
}

// Only the low 16 bits of a weight or factor take part, as in the portable
// form's arithmetic modulo 2^16.
VARNOK_AVX2 __m256i Words(unsigned value) {
    return _mm256_set1_epi16(static_cast<short>(static_cast<std::uint16_t>(value)));
}

// 16-bit arithmetic in place: the even bytes of a vector are its words masked
// to their low byte, the odd bytes its words shifted down, so no bytes move.
VARNOK_AVX2 __m256i EvenBytes(__m256i v) {
    return _mm256_and_si256(v, _mm256_set1_epi16(0x00FF));
}
VARNOK_AVX2 __m256i OddBytes(__m256i v) {
    return _mm256_srli_epi16(v, 8);
}
VARNOK_AVX2 __m256i EvenBytesTimes256(__m256i v) {
    return _mm256_slli_epi16(v, 8);
}
VARNOK_AVX2 __m256i OddBytesTimes256(__m256i v) {
    return _mm256_and_si256(v, _mm256_set1_epi16(static_cast<short>(0xFF00)));
}
// The high bytes of the even and odd 16-bit sums, back in their places.
VARNOK_AVX2 __m256i HighBytes(__m256i evenSums, __m256i oddSums) {
    return _mm256_or_si256(_mm256_srli_epi16(evenSums, 8), OddBytesTimes256(oddSums));
}

// The byte multiply-add takes unsigned weights against signed bytes, so the
// pixels are biased by -128 and the bias is added back to the sum:
//   wa * (a - 128) + wb * (b - 128) = wa * a + wb * b - 128 * (wa + wb).
// With wa + wb at most 256 the biased sum lies within -32768 .. 32512, the
// instruction never saturates, and the result is the exact one.
VARNOK_AVX2 __m256i Biased(__m256i v) {
    return _mm256_xor_si256(v, _mm256_set1_epi8(static_cast<char>(0x80)));
}
// (wa * a + wb * b) >> 8 per byte, for the weight pairs of the low and high
// halves of each lane (wa in the even bytes, wb in the odd ones); `bias` is
// 128 * (wa + wb).
VARNOK_AVX2 __m256i WeightedPairs(__m256i a, __m256i b, __m256i weightsLow, __m256i weightsHigh,
                                  __m256i bias) {
    const __m256i sa = Biased(a), sb = Biased(b);
    const __m256i low =
        _mm256_add_epi16(_mm256_maddubs_epi16(weightsLow, _mm256_unpacklo_epi8(sa, sb)), bias);
    const __m256i high =
        _mm256_add_epi16(_mm256_maddubs_epi16(weightsHigh, _mm256_unpackhi_epi8(sa, sb)), bias);
    // The unpacks and the pack work within each 128-bit lane, so the bytes
    // come back in their own order.
    return _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
}

// (b * w + a * (256 - w)) >> 8 for any w, through the identity
// b * w + a * (256 - w) = a * 256 + (b - a) * w, which holds modulo 2^16 and
// takes one multiply a word.
struct CrossfadeAnyWeight {
    __m256i w;
    VARNOK_AVX2 __m256i operator()(__m256i a, __m256i b) const {
        const __m256i even =
            _mm256_add_epi16(EvenBytesTimes256(a),
                             _mm256_mullo_epi16(_mm256_sub_epi16(EvenBytes(b), EvenBytes(a)), w));
        const __m256i odd = _mm256_add_epi16(
            OddBytesTimes256(a), _mm256_mullo_epi16(_mm256_sub_epi16(OddBytes(b), OddBytes(a)), w));
        return HighBytes(even, odd);
    }
};

// The same for w in 1 .. 255, where both weights fit a byte.
struct CrossfadeByteWeights {
    __m256i weights;  // 256 - w and w
    VARNOK_AVX2 __m256i operator()(__m256i a, __m256i b) const {
        const __m256i bias = _mm256_set1_epi16(static_cast<short>(0x8000));  // 128 * 256
        return WeightedPairs(a, b, weights, weights, bias);
    }
};

VARNOK_AVX2 void Crossfade(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups, int w,
                           std::uint8_t* d) {
    if (w >= 1 && w <= 255)
        TwoSourceRow(a, b, groups * 8, d,
                     CrossfadeByteWeights{Words(static_cast<unsigned>(w << 8 | (256 - w)))});
    else
        TwoSourceRow(a, b, groups * 8, d, CrossfadeAnyWeight{Words(static_cast<unsigned>(w))});
}

// (a * (255 - m) + b * m) >> 8 per byte, without the all-zero shortcut,
// as a * 255 + (b - a) * m: the true value lies in 0 .. 65025, so the sum
// taken modulo 2^16 is exact. One multiply a word and no byte shuffles: the
// shuffle unit, not memory, bounded the unpacking form.
VARNOK_AVX2 __m256i MaskedBlendHalf(__m256i a256, __m256i a, __m256i b, __m256i m) {
    return _mm256_add_epi16(_mm256_sub_epi16(a256, a),
                            _mm256_mullo_epi16(_mm256_sub_epi16(b, a), m));
}
VARNOK_AVX2 __m256i MaskedBlendStep(__m256i a, __m256i b, __m256i m) {
    const __m256i even =
        MaskedBlendHalf(EvenBytesTimes256(a), EvenBytes(a), EvenBytes(b), EvenBytes(m));
    const __m256i odd = MaskedBlendHalf(OddBytesTimes256(a), OddBytes(a), OddBytes(b), OddBytes(m));
    return HighBytes(even, odd);
}

// The all-zero shortcut group by group, chosen without a branch: a
// transparent group keeps a unchanged. Skipping the arithmetic for wholly
// transparent steps was measured: it sped up half-transparent rows in cache
// but slowed every full-screen frame, as the kernel is bound by its
// arithmetic and its memory traffic together and the test costs about what
// it saves.
VARNOK_AVX2 __m256i MaskedBlendGroups(__m256i a, __m256i b, __m256i m) {
    const __m256i zeroGroups = _mm256_cmpeq_epi64(m, _mm256_setzero_si256());
    return _mm256_blendv_epi8(MaskedBlendStep(a, b, m), a, zeroGroups);
}

VARNOK_AVX2 void MaskedBlend(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                             const std::uint8_t* mask, std::uint8_t* d) {
    const std::size_t bytes = groups * 8;
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
        Store32(d + i, MaskedBlendGroups(Load32(a + i), Load32(b + i), Load32(mask + i)));
    // The zeros above a short load make transparent groups, not stored.
    if (i + 16 <= bytes) {
        Store16(d + i, MaskedBlendGroups(Load16(a + i), Load16(b + i), Load16(mask + i)));
        i += 16;
    }
    if (i < bytes) Store8(d + i, MaskedBlendGroups(Load8(a + i), Load8(b + i), Load8(mask + i)));
}

// The level is a byte; the portable form clamps it the same way.
VARNOK_AVX2 __m256i LevelBytes(int level) {
    return _mm256_set1_epi8(static_cast<char>(std::clamp(level, 0, 255)));
}

struct RaiseBy {
    __m256i level;
    VARNOK_AVX2 __m256i operator()(__m256i p) const { return _mm256_adds_epu8(p, level); }
};

struct LowerBy {
    __m256i level;
    VARNOK_AVX2 __m256i operator()(__m256i p) const { return _mm256_subs_epu8(p, level); }
};

VARNOK_AVX2 void MaskRaise(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d) {
    OneSourceRow(p, groups * 8, d, RaiseBy{LevelBytes(level)});
}

VARNOK_AVX2 void MaskLower(const std::uint8_t* p, std::size_t groups, int level, std::uint8_t* d) {
    OneSourceRow(p, groups * 8, d, LowerBy{LevelBytes(level)});
}

// (s * v) >> 8 on the low 16 bits of the product.
struct ScaleBy {
    __m256i v;
    VARNOK_AVX2 __m256i operator()(__m256i s) const {
        return HighBytes(_mm256_mullo_epi16(EvenBytes(s), v), _mm256_mullo_epi16(OddBytes(s), v));
    }
};

VARNOK_AVX2 void Scale(const std::uint8_t* s, std::size_t groups, int v, std::uint8_t* d) {
    OneSourceRow(s, groups * 8, d, ScaleBy{Words(static_cast<unsigned>(v))});
}

struct AddSaturating {
    VARNOK_AVX2 __m256i operator()(__m256i a, __m256i b) const { return _mm256_adds_epu8(a, b); }
};

VARNOK_AVX2 void SaturatingAdd(const std::uint8_t* a, const std::uint8_t* b, std::size_t groups,
                               std::uint8_t* d) {
    TwoSourceRow(a, b, groups * 8, d, AddSaturating{});
}

}  // namespace

// Compiled for the baseline, so that asking is safe on any processor.
const RowKernels* Avx2Kernels() {
    static constexpr RowKernels kAvx2{Crossfade, MaskedBlend,   MaskRaise, MaskLower,
                                      Scale,     SaturatingAdd, "avx2"};
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported ? &kAvx2 : nullptr;
}

}  // namespace varnok::kernels

#else

namespace varnok::kernels {

const RowKernels* Avx2Kernels() {
    return nullptr;
}

}  // namespace varnok::kernels

#endif
