#pragma once

#include <cstdint>

namespace varnok {

// The page of story text in the text window: where the next character goes.
// The glyphs themselves are drawn by the text window.
struct TextPage {
    std::int32_t row = 0;
    std::int32_t column = 0;
    bool blank = true;

    void Clear() {
        row = 0;
        column = 0;
        blank = true;
    }
};

}  // namespace varnok
