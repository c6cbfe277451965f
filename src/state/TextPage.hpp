#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace varnok {

constexpr int kPageRows = 20;
constexpr int kPageColumns = 100;

// The page of story text in the window: Shift-JIS bytes by row and byte
// column (a two-byte character takes two columns; in window mode row 0 is
// the speaker's name) with a colour number per byte, and the cursor where the
// next character goes. Saved with the game.
struct TextPage {
    using Plane = std::array<std::array<std::uint8_t, kPageColumns>, kPageRows>;
    Plane characters{};
    Plane colours{};
    std::int32_t row = 0;
    std::int32_t column = 0;
    // Nothing has been drawn since the page was cleared or the window opened
    // or closed: redrawing the page draws nothing.
    bool blank = true;

    void ClearPlanes() {
        for (auto& r : characters)
            r.fill(0);
        for (auto& r : colours)
            r.fill(0);
    }
    void Clear() {
        ClearPlanes();
        row = 0;
        column = 0;
        blank = true;
    }
    static bool Holds(int r, int c) {
        return r >= 0 && r < kPageRows && c >= 0 && c < kPageColumns;
    }
    // The characters of row `r` with its empty columns left out (the columns
    // an indentation skipped, say).
    std::string RowCharacters(int r) const {
        std::string bytes;
        if (r < 0 || r >= kPageRows) return bytes;
        for (const std::uint8_t b : characters[static_cast<std::size_t>(r)])
            if (b != 0) bytes.push_back(static_cast<char>(b));
        return bytes;
    }
    // The bytes of row `r` up to its first NUL.
    std::string_view RowText(int r) const {
        if (r < 0 || r >= kPageRows) return {};
        const auto& bytes = characters[static_cast<std::size_t>(r)];
        const void* nul = std::memchr(bytes.data(), 0, bytes.size());
        const std::size_t length =
            nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - bytes.data())
                : bytes.size();
        return {reinterpret_cast<const char*>(bytes.data()), length};
    }
};

}  // namespace varnok
