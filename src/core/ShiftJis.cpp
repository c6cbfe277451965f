/*
 * Compares, cuts and upper-cases code page 932 text byte by byte, and converts it to and from
 * UTF-8 with iconv. The byte-wise functions step over a lead byte together with its trail byte,
 * because a trail byte can have the value of an ASCII letter. Both conversions return plain ASCII
 * unchanged and otherwise loop over ConvertSome, but ToUtf8 replaces what it cannot convert while
 * FromUtf8 gives up there.
 */
#include "core/ShiftJis.hpp"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace varnok::sjis {

namespace {

constexpr std::uint8_t ToUpperAscii(std::uint8_t b) {
    return (b >= 'a' && b <= 'z') ? static_cast<std::uint8_t>(b - 32) : b;
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1, not null; left as it is, the handle would count as open
    // and be passed to iconv_close.
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return IconvHandle(cd);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
}

// Converts one step; returns the number of input bytes consumed or 0 when the
// character at the front cannot be converted.
std::size_t ConvertSome(iconv_t cd, const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[256];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t before = inLeft;
    char* inPtr = const_cast<char*>(in);
    std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Saved at once, since the append may allocate and change errno.
    const int err = errno;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    in = inPtr;
    // A full buffer (E2BIG) is no failure. If good characters came before a bad one, their count
    // is returned first: "AB" and a bad byte give 2, and the next call gives 0.
    if (result == static_cast<std::size_t>(-1) && err != E2BIG && before == inLeft) return 0;
    return before - inLeft;
}

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(result[i]);
        if (IsLeadByte(b)) {
            ++i;  // keep the trail byte as it is
            continue;
        }
        result[i] = static_cast<char>(ToUpperAscii(b));
    }
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<std::uint8_t>(a[i]);
        const auto y = static_cast<std::uint8_t>(b[i]);
        if (IsLeadByte(x)) {
            // Trail bytes must match exactly: 0x83 0x41 and 0x83 0x61 are different characters,
            // though 0x41 and 0x61 are "A" and "a".
            if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (ToUpperAscii(x) != ToUpperAscii(y)) return false;
    }
    return true;
}

std::string_view CutToFit(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = IsLeadByte(static_cast<std::uint8_t>(text[end])) ? 2 : 1;
        // With maxBytes 4, the bytes 41 83 41 83 41 take end to 1, then 3; the next character
        // would reach 5, so 3 bytes are kept.
        if (end + width > maxBytes) break;
        end += width;
    }
    return text.substr(0, end);
}

std::string ToUtf8(std::string_view sjisText) {
    // ASCII reads the same in both (0x5C is the backslash in CP932), and
    // opening a converter loads iconv's module for it: most names the
    // engine converts are plain ASCII.
    if (IsAscii(sjisText)) return std::string(sjisText);
    std::string out;
    IconvHandle cd = OpenConverter("UTF-8", "CP932");
    if (!cd) {
        for (char c : sjisText)
            out += (static_cast<std::uint8_t>(c) < 0x80) ? c : '?';
        return out;
    }
    const char* in = sjisText.data();
    std::size_t inLeft = sjisText.size();
    while (inLeft > 0) {
        if (ConvertSome(static_cast<iconv_t>(cd.get()), in, inLeft, out) == 0) {
            // One U+FFFD stands for one skipped byte, and the reset starts the converter afresh at
            // the next.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
            iconv(static_cast<iconv_t>(cd.get()), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8Text, EncodeError* error) {
    // As in ToUtf8: most settings names and values are plain ASCII.
    if (IsAscii(utf8Text)) return std::string(utf8Text);
    std::string out;
    IconvHandle cd = OpenConverter("CP932", "UTF-8");
    // Without a converter `error` stays untouched, as no character is to blame.
    if (!cd) return std::nullopt;
    const char* in = utf8Text.data();
    std::size_t inLeft = utf8Text.size();
    while (inLeft > 0) {
        if (ConvertSome(static_cast<iconv_t>(cd.get()), in, inLeft, out) != 0) continue;
        if (error) {
            // ConvertSome leaves `in` at the character it refused. Continuation bytes add no
            // column, so after "é" the next character is in column 2.
            const std::size_t offset = static_cast<std::size_t>(in - utf8Text.data());
            std::size_t line = 1, column = 1;
            for (std::size_t i = 0; i < offset; ++i) {
                const auto b = static_cast<std::uint8_t>(utf8Text[i]);
                if (b == '\n') {
                    ++line;
                    column = 1;
                } else if ((b & 0xC0) != 0x80) {
                    ++column;
                }
            }
            *error = {line, column};
        }
        return std::nullopt;
    }
    return out;
}

}  // namespace varnok::sjis
