#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnok {

// The text of a script source as the script editor's memo holds it: UTF-8,
// every line ended by "\n", so that the caret can stand on an empty place
// after the last line. Sources are Shift-JIS on disk; a line keeps its own
// bytes on the way back as long as it is unchanged, so that bytes without a
// UTF-8 form (damaged text, duplicate codes of the vendor extensions) are
// never rewritten by an edit elsewhere.
class SourceText {
  public:
    SourceText() = default;
    explicit SourceText(const std::vector<std::string>& sjisLines);

    const std::string& Utf8() const { return text_; }
    void SetUtf8(std::string text) { text_ = std::move(text); }

    // Lines as a memo counts them: a last "\n" ends the last line and does
    // not begin another.
    int LineCount() const;
    // The 0-based line the byte offset stands on; LineCount() past the end.
    int LineOfOffset(std::size_t offset) const;
    // Where a line begins (the end of the text for a line past the last).
    std::size_t OffsetOfLine(int line) const;
    std::string LineText(int line) const;

    void InsertLineBefore(int line, std::string_view utf8Line);
    void ReplaceLine(int line, std::string_view utf8Line);

    // The lines opened with whose text is not the Shift-JIS of any UTF-8
    // (1-based), which the editor warns about.
    const std::vector<int>& LinesWithoutUtf8Form() const { return damaged_; }

    struct Refusal {
        int line = 0;    // 1-based
        int column = 0;  // 1-based, in characters
        std::string message;
    };
    // The lines in Shift-JIS, or why a line has no Shift-JIS form.
    std::optional<std::vector<std::string>> ToShiftJis(Refusal* refusal) const;

  private:
    std::string text_;
    // The opened lines' own bytes by their UTF-8 text.
    std::unordered_map<std::string, std::string> original_;
    std::vector<int> damaged_;
};

}  // namespace varnok
