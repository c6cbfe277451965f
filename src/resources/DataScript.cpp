/*
 * Splits the loaded data into NUL-terminated lines, moving readPosition along; the returned views
 * point into the text buffer.
 */
#include "resources/DataScript.hpp"

#include <cstring>

namespace varnok {

std::optional<std::string_view> DataScript::NextLine() {
    if (readPosition >= size) return std::nullopt;
    const char* begin = reinterpret_cast<const char*>(text.data()) + readPosition;
    const std::size_t left = static_cast<std::size_t>(size - readPosition);
    const void* nul = std::memchr(begin, 0, left);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : left;
    // Steps over the NUL too. After an unterminated last line this is size + 1, which the test at
    // the top still takes as the end.
    readPosition += static_cast<std::int32_t>(length + 1);
    return std::string_view(begin, length);
}

}  // namespace varnok
