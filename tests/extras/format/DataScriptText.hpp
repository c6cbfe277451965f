#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace varnok::test {

// A data script as the loader leaves it: each "\n" of the fixture becomes the
// NUL that separates lines.
inline std::vector<std::uint8_t> DataScriptBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto& b : bytes)
        if (b == '\n') b = 0;
    return bytes;
}

}  // namespace varnok::test
