/*
 * Holds a Shift-JIS source as one UTF-8 string in which '\n' ends the lines, and turns it back
 * into Shift-JIS for saving. Lines whose bytes would not survive that round trip are remembered by
 * their UTF-8 text, so ToShiftJis can restore them exactly while they are unedited. Line numbers
 * are 0-based and found by counting breaks on each call, so no index has to follow the edits.
 */
#include "devtools/SourceText.hpp"

#include <algorithm>
#include <cstdio>

#include "core/ShiftJis.hpp"
#include "core/Utf8Decode.hpp"

namespace varnok {

namespace {

// The UTF-8 character in `column` (1-based) of a line, and its code point.
std::string CharacterAt(std::string_view line, std::size_t column, char32_t* codePoint) {
    // Bytes of the form 10xxxxxx continue a character and are skipped. With an ASCII letter
    // followed by a three-byte character, column 2 gives offset 1 and end 4. A column past the end
    // gives an empty string and code point 0.
    std::size_t offset = 0, current = 1;
    while (offset < line.size() && current < column) {
        ++offset;
        while (offset < line.size() && (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80)
            ++offset;
        ++current;
    }
    std::size_t end = offset + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        ++end;
    const std::string character(line.substr(offset, end - offset));
    const std::u32string decoded = DecodeUtf8(character);
    *codePoint = decoded.empty() ? 0 : decoded.front();
    return character;
}

}  // namespace

SourceText::SourceText(const std::vector<std::string>& sjisLines) {
    // Texts that two different byte sequences decode to keep no bytes of
    // their own: neither may stand in for the other.
    std::unordered_map<std::string, bool> ambiguous;
    for (std::size_t i = 0; i < sjisLines.size(); ++i) {
        const std::string& bytes = sjisLines[i];
        std::string utf8 = sjis::ToUtf8(bytes);
        const auto back = sjis::FromUtf8(utf8);
        if (!back || *back != bytes) {
            // Lines that cannot be encoded back at all are listed, 1-based; those that merely come
            // back as other bytes are not.
            if (!back) damaged_.push_back(static_cast<int>(i) + 1);
            const auto [known, added] = original_.emplace(utf8, bytes);
            if (!added && known->second != bytes) ambiguous[utf8] = true;
        }
        text_ += utf8;
        text_ += '\n';
    }
    // Erased after the loop, because a later line with the same text would otherwise be entered
    // again as if it were unambiguous.
    for (const auto& [utf8, unused] : ambiguous)
        original_.erase(utf8);
}

// "a\nb" and "a\nb\n" both count 2 lines, and an empty text counts 0.
int SourceText::LineCount() const {
    const auto breaks = std::count(text_.begin(), text_.end(), '\n');
    const bool openLast = !text_.empty() && text_.back() != '\n';
    return static_cast<int>(breaks) + (openLast ? 1 : 0);
}

// An offset behind the final '\n' gives LineCount(), one past the last line; ScriptEditor::Insert
// relies on this to recognise a caret below the text.
int SourceText::LineOfOffset(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    return static_cast<int>(std::count(text_.begin(), text_.begin() + offset, '\n'));
}

std::size_t SourceText::OffsetOfLine(int line) const {
    std::size_t offset = 0;
    for (int i = 0; i < line; ++i) {
        const std::size_t end = text_.find('\n', offset);
        // A line past the end maps to the end of the text, which lets InsertLineBefore append.
        if (end == std::string::npos) return text_.size();
        offset = end + 1;
    }
    return offset;
}

std::string SourceText::LineText(int line) const {
    if (line < 0 || line >= LineCount()) return {};
    const std::size_t start = OffsetOfLine(line);
    const std::size_t end = text_.find('\n', start);
    return text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void SourceText::InsertLineBefore(int line, std::string_view utf8Line) {
    if (!text_.empty() && text_.back() != '\n' && line >= LineCount()) text_ += '\n';
    const std::size_t at = OffsetOfLine(std::max(line, 0));
    text_.insert(at, std::string(utf8Line) + "\n");
}

void SourceText::ReplaceLine(int line, std::string_view utf8Line) {
    if (line < 0 || line >= LineCount()) {
        InsertLineBefore(LineCount(), utf8Line);
        return;
    }
    const std::size_t start = OffsetOfLine(line);
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    // The line's own '\n' lies outside the replaced range and stays.
    text_.replace(start, end - start, utf8Line);
}

std::optional<std::vector<std::string>> SourceText::ToShiftJis(Refusal* refusal) const {
    std::vector<std::string> lines;
    const int count = LineCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string utf8 = LineText(i);
        // Lines pasted from Windows may bring their CR along.
        if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
        // Looked up before encoding: for these lines encoding would fail or give other bytes than
        // the file had.
        if (const auto known = original_.find(utf8); known != original_.end()) {
            lines.push_back(known->second);
            continue;
        }
        sjis::EncodeError where;
        auto bytes = sjis::FromUtf8(utf8, &where);
        if (!bytes) {
            if (refusal) {
                char32_t codePoint = 0;
                const std::string character = CharacterAt(utf8, where.column, &codePoint);
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
                refusal->line = i + 1;
                refusal->column = static_cast<int>(where.column);
                refusal->message = "line " + std::to_string(i + 1) + ", column " +
                                   std::to_string(where.column) + ": \"" + character + "\" (" +
                                   code + ") has no Shift-JIS form";
                // U+FFFD is Unicode's replacement character. An edited damaged line no longer
                // matches its remembered text, so it is encoded and can end up here.
                if (codePoint == 0xFFFD)
                    refusal->message += " (bytes that were not Shift-JIS when the file was opened)";
            }
            // One refused line gives up the whole conversion, so the caller does not get a partial
            // source to write.
            return std::nullopt;
        }
        lines.push_back(std::move(*bytes));
    }
    return lines;
}

}  // namespace varnok
