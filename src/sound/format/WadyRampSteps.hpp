#pragma once

#include <cstdint>

#include "sound/format/Wady.hpp"

// The arithmetic of the ramp codec's codes, shared by the decoder and by the
// encoder, which has to know exactly what the decoder will make of each code.
namespace varnok::wady_ramp {

constexpr bool IsOneByteCode(std::uint8_t b0) {
    return (b0 & 1) != 0;
}

// A one-byte code: an absolute value (bit 7 set) or a step from `cur`.
constexpr std::int16_t OneByteCodeValue(std::uint8_t b0, std::int16_t cur) {
    const int x = (b0 >> 1) & 0x3F;
    if (b0 & 0x80) return static_cast<std::int16_t>(((x ^ 0x20) - 0x20) * 1024);
    return static_cast<std::int16_t>(cur + kWadyRampTable[x]);
}

constexpr std::uint8_t StepCode(int x) {
    return static_cast<std::uint8_t>((x << 1) | 1);
}
// `value` from -32 to 31; the code gives value * 1024.
constexpr std::uint8_t AbsoluteCode(int value) {
    return static_cast<std::uint8_t>(0x80 | ((value & 0x3F) << 1) | 1);
}

// A two-byte code's word: the target in bits 4 to 15, the length index in
// bits 1 to 3, bit 0 clear.
constexpr unsigned RampLength(unsigned word) {
    return kWadyRampLengths[(word >> 1) & 7];
}
constexpr std::int16_t RampTarget(unsigned word) {
    return static_cast<std::int16_t>(word & 0xFFF0);
}
constexpr unsigned RampWord(std::int16_t target, unsigned lengthIndex) {
    return (static_cast<std::uint16_t>(target) & 0xFFF0u) | (lengthIndex << 1);
}

// The samples of a ramp from `cur` to `target` in `length` steps, in single
// precision with truncation toward zero: the stored data was made with exactly
// this arithmetic. (Dividing in single precision gives the same step as
// dividing in double precision and rounding, for every difference and length
// a code can have.) Calls `write(sample)` for each; stops early when `write`
// returns false.
template <typename Write>
inline void Interpolate(std::int16_t cur, std::int16_t target, unsigned length, Write&& write) {
    const float step = static_cast<float>(target - cur) / static_cast<float>(length);
    float acc = static_cast<float>(cur);
    for (unsigned k = 0; k < length; ++k) {
        acc += step;
        if (!write(static_cast<std::int16_t>(static_cast<int>(acc)))) return;
    }
}

}  // namespace varnok::wady_ramp
