/*
 * Turns UTF-8 bytes into code points in one pass from left to right. The lead byte fixes the
 * sequence length, the first value bits and the smallest value that length may carry, and each
 * continuation byte adds six bits. Malformed input never stops the pass.
 */
#include "core/Utf8Decode.hpp"

#include <cstddef>

namespace varnok {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            decoded.push_back(lead);
            ++at;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0, smallest = 0;
        // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, value = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07, smallest = 0x10000;
        } else {
            // A stray continuation byte or a lead that no valid text has.
            decoded.push_back(kReplacement);
            ++at;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && at + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[at + taken]))) {
            // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3F);
            ++taken;
        }
        const bool complete = taken == length;
        // E0 80 80 is complete but gives 0, below 0x800, so its three bytes become one
        // replacement.
        const bool valid = complete && value >= smallest && value <= 0x10FFFF &&
                           !(value >= 0xD800 && value <= 0xDFFF);
        decoded.push_back(valid ? value : kReplacement);
        // A cut-off sequence gives up only the bytes it had, so that the
        // character after it survives.
        at += taken;
    }
    return decoded;
}

}  // namespace varnok
