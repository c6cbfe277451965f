#include "core/ArgumentFields.hpp"

#include "core/DataLines.hpp"
#include "core/Decimal.hpp"

namespace varnok {

namespace {

// Neither separator nor the space can be the second byte of a two-byte
// Shift-JIS character (those start at 0x40), so the text is cut byte-wise.
constexpr bool IsSeparator(char c) {
    return c == ',' || c == ':';
}

}  // namespace

std::int32_t ArgumentFieldValue(std::string_view text) {
    const std::int32_t value = LeadingInteger(text);
    if (value != 0 || (!text.empty() && text.front() == '0')) return value;
    return ArgumentFields::kNoValue;
}

ArgumentFields::ArgumentFields(std::string_view argument) {
    std::size_t position = 0;
    while (count_ < kMaxFields) {
        while (position < argument.size() && argument[position] == ' ')
            ++position;
        // A separator at the very end opens no further field.
        if (position >= argument.size()) break;
        std::size_t end = position;
        while (end < argument.size() && !IsSeparator(argument[end]))
            ++end;
        const std::string_view text = TrimSpaces(argument.substr(position, end - position));
        fields_[count_].text.Assign(text);
        fields_[count_].value = ArgumentFieldValue(fields_[count_].text.View());
        ++count_;
        position = end + 1;
    }
}

const ArgumentFields::Field& ArgumentFields::operator[](std::size_t index) const {
    return index < count_ ? fields_[index] : missing_;
}

}  // namespace varnok
