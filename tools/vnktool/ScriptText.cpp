/*
 * Turns script text into stored bytes and back. Encoding checks the UTF-8, converts the whole text
 * to Shift-JIS, swaps line feeds for NULs and transforms the bytes last; decoding undoes the
 * transform first and then works NUL by NUL. Each decoded line is encoded again at once and
 * compared, which is where the warnings come from. Lines and columns are counted from 1, a column
 * being a character and not a byte, and nothing is kept between calls.
 */
#include "vnktool/ScriptText.hpp"

#include <cstdio>

#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveIndex.hpp"

namespace varnok::vnktool {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `offset` (no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t offset, char32_t* codePoint) {
    // The cast matters where char is signed: a byte such as 0xE3 would be negative there and pass
    // the lead < 0x80 test as ASCII.
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byteAt(offset);
    std::size_t length = 0;
    // minimum is the smallest code point that needs this length. The bytes C0 80 give the value 0,
    // below 0x80, and are refused as overlong.
    char32_t value = 0, minimum = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Keeps the loop inside the text: a sequence cut off by the end counts as malformed.
    if (offset + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byteAt(offset + i))) return 0;
        // Each continuation byte adds six bits. E3 81 82 starts as 3, becomes 0xC1 and ends as
        // 0x3042.
        value = (value << 6) | (byteAt(offset + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}

// digits is a minimum, filled with zeros: with 4, 0x41 gives "0041" and 0x1F600 gives "1F600".
std::string Hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

std::string HexBytes(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        if (!out.empty()) out += ' ';
        // Without the cast to an unsigned byte, a negative char would widen to a value like
        // FFFFFF82.
        out += Hex(static_cast<std::uint8_t>(c), 2);
    }
    return out;
}

// Where in the text the character with this line and column starts; the text
// is known to be well-formed UTF-8.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t line, std::size_t column) {
    std::size_t currentLine = 1, currentColumn = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        if (IsContinuation(b)) continue;
        if (currentLine == line && currentColumn == column) return i;
        if (b == '\n') {
            ++currentLine;
            currentColumn = 1;
        } else {
            ++currentColumn;
        }
    }
    return text.size();
}

// The first malformed sequence or NUL of the text, as an error.
std::optional<ScriptTextError> FindUnencodableByte(std::string_view text) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8SequenceLength(text, i, &codePoint);
        // Must come before the NUL test, because codePoint is still 0 after a malformed sequence.
        // Going on with length 0 would also never advance the loop.
        if (length == 0)
            return ScriptTextError{
                line, column,
                "malformed UTF-8 (byte 0x" + Hex(static_cast<std::uint8_t>(text[i]), 2) + ")"};
        if (codePoint == 0)
            return ScriptTextError{line, column, "a NUL character, which would end the line"};
        if (codePoint == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        i += length;
    }
    return std::nullopt;
}

// The index of the first character of a Shift-JIS text at which `a` and `b`
// differ, with the byte offset where that character starts.
std::size_t FirstDifferingCharacter(std::string_view a, std::string_view b, std::size_t* offset) {
    std::size_t i = 0, column = 1;
    while (i < a.size()) {
        // A two-byte character is compared as a whole, so a difference in its second byte is
        // reported at its first. All earlier characters matched, so i is never past the end of b
        // and substr cannot throw.
        const std::size_t width = sjis::IsLeadByte(static_cast<std::uint8_t>(a[i])) ? 2 : 1;
        if (a.substr(i, width) != b.substr(i, width)) break;
        i += width;
        ++column;
    }
    *offset = i;
    return column;
}

// Each character has exactly one byte that is not a continuation byte, so "aあ", four bytes long,
// counts as 2. This holds only for well-formed UTF-8.
std::size_t CharacterCount(std::string_view utf8Text) {
    std::size_t count = 0;
    for (char c : utf8Text)
        count += IsContinuation(static_cast<std::uint8_t>(c)) ? 0 : 1;
    return count;
}

// Why this stored line would not come back identical from its text, if so.
std::optional<std::string> CheckLineRoundTrip(std::string_view sjisLine,
                                              std::string_view utf8Line) {
    // Tested first, because encoding a single line cannot show this case: the byte would compare
    // equal here, yet become a NUL in EncodeScriptText.
    if (sjisLine.find('\n') != sjisLine.npos)
        return "holds a line-feed byte (0x0A), which becomes a line break in the text";
    const auto reencoded = sjis::FromUtf8(utf8Line);
    if (!reencoded) {
        // Counts the characters before the first U+FFFD: with one ahead of it, the column is 2.
        const std::size_t column =
            CharacterCount(utf8Line.substr(0, utf8Line.find(kReplacementCharacter))) + 1;
        return "column " + std::to_string(column) +
               ": bytes that are not Shift-JIS, shown as U+FFFD";
    }
    // The bytes can differ although the text is right, when two codes decode to the same character
    // and encoding picks the other one.
    if (*reencoded == sjisLine) return std::nullopt;
    std::size_t offset = 0;
    const std::size_t column = FirstDifferingCharacter(sjisLine, *reencoded, &offset);
    const std::size_t width =
        offset < sjisLine.size() && sjis::IsLeadByte(static_cast<std::uint8_t>(sjisLine[offset]))
            ? 2
            : 1;
    const std::string_view stored = sjisLine.substr(offset, width);
    return "column " + std::to_string(column) + ": \"" + sjis::ToUtf8(stored) + "\" is stored as " +
           HexBytes(stored) + " but encodes as " +
           HexBytes(std::string_view(*reencoded).substr(offset, width));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeScriptText(std::string_view utf8Text,
                                                          ScriptTextError* error) {
    // Removed before any counting, so that column 1 is the first real character.
    if (utf8Text.starts_with(kByteOrderMark)) utf8Text.remove_prefix(kByteOrderMark.size());
    // Later steps rely on this check: OffsetOfCharacter needs well-formed text, and a NUL in the
    // source could not be told from a converted line end.
    if (auto problem = FindUnencodableByte(utf8Text)) {
        *error = std::move(*problem);
        return std::nullopt;
    }
    sjis::EncodeError where;
    const auto sjisText = sjis::FromUtf8(utf8Text, &where);
    if (!sjisText) {
        // The encoder reports a line and column, while the message needs the character itself, so
        // its bytes are looked up again.
        const std::size_t offset = OffsetOfCharacter(utf8Text, where.line, where.column);
        char32_t codePoint = 0;
        const std::size_t length =
            offset < utf8Text.size() ? Utf8SequenceLength(utf8Text, offset, &codePoint) : 0;
        *error = {where.line, where.column,
                  "character \"" + std::string(utf8Text.substr(offset, length)) + "\" (U+" +
                      Hex(static_cast<std::uint32_t>(codePoint), 4) + ") has no Shift-JIS form"};
        return std::nullopt;
    }
    // In Shift-JIS a byte 0x0A is always a line feed (trail bytes start at 0x40).
    std::vector<std::uint8_t> stored(sjisText->begin(), sjisText->end());
    // Has to run before TransformScriptBytes, which changes the byte values compared here.
    for (auto& b : stored)
        if (b == '\n') b = 0;
    TransformScriptBytes(stored);
    return stored;
}

DecodedScript DecodeScriptBytes(std::span<const std::uint8_t> stored) {
    std::string sjisText(stored.begin(), stored.end());
    // The same call as in encoding, since the transform undoes itself. It works in place, hence
    // the copy of the caller's bytes.
    TransformScriptBytes(
        std::span(reinterpret_cast<std::uint8_t*>(sjisText.data()), sjisText.size()));
    DecodedScript decoded;
    std::size_t start = 0, line = 1;
    // "A\0B\0" gives "A\nB\n" and no empty third line, as start has then reached the size. A last
    // line without its NUL gets no "\n", so that difference survives encoding again.
    while (start < sjisText.size()) {
        const std::size_t nul = sjisText.find('\0', start);
        const std::size_t end = nul == sjisText.npos ? sjisText.size() : nul;
        const std::string_view sjisLine = std::string_view(sjisText).substr(start, end - start);
        const std::string utf8Line = sjis::ToUtf8(sjisLine);
        if (auto problem = CheckLineRoundTrip(sjisLine, utf8Line))
            decoded.warnings.push_back({line, std::move(*problem)});
        decoded.text += utf8Line;
        if (nul != sjisText.npos) decoded.text += '\n';
        start = end + 1;
        ++line;
    }
    return decoded;
}

std::string NormalizeScriptSource(std::string_view utf8Text) {
    if (utf8Text.starts_with(kByteOrderMark)) utf8Text.remove_prefix(kByteOrderMark.size());
    std::string text;
    text.reserve(utf8Text.size() + 1);
    for (std::size_t i = 0; i < utf8Text.size(); ++i) {
        // Only a "\r" directly before "\n" is dropped; a lone one stays in the text.
        if (utf8Text[i] == '\r' && i + 1 < utf8Text.size() && utf8Text[i + 1] == '\n') continue;
        text += utf8Text[i];
    }
    // An empty source stays empty and does not become one blank line.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

}  // namespace varnok::vnktool
