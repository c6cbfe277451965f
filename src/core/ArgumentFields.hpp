#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/FixedText.hpp"

namespace varnok {

// The splitter that commands such as manpu and sprmv use for their
// arguments: the text is cut at "," and ":" into at most kMaxFields fields.
// Spaces around a field are skipped; a field keeps at most kMaxFieldText
// bytes of text (never half of a two-byte character) and an integer value:
// the leading decimal number of its text when the text starts with "0" or
// that number is not 0, else kNoValue, so that a name and a missing number
// can be told from 0.
class ArgumentFields {
  public:
    static constexpr std::size_t kMaxFields = 32;
    static constexpr std::size_t kMaxFieldText = 31;
    static constexpr std::int32_t kNoValue = -99999;

    struct Field {
        FixedText<kMaxFieldText + 1> text;
        std::int32_t value = kNoValue;
    };

    ArgumentFields() = default;
    explicit ArgumentFields(std::string_view argument);

    // The number of fields read.
    std::size_t Count() const { return count_; }

    // Field `index`; past the count (or past kMaxFields) an empty field with
    // kNoValue, as a command reads an argument that was left out.
    const Field& operator[](std::size_t index) const;
    std::string_view Text(std::size_t index) const { return (*this)[index].text.View(); }
    std::int32_t Value(std::size_t index) const { return (*this)[index].value; }

  private:
    // Fixed fields, as commands split their arguments on every line they run.
    std::array<Field, kMaxFields> fields_{};
    Field missing_{};
    std::size_t count_ = 0;
};

// The value rule of one field's text on its own.
std::int32_t ArgumentFieldValue(std::string_view text);

}  // namespace varnok
