#include "text/format/PageCursor.hpp"

#include "text/format/Kinsoku.hpp"

namespace varnok {

namespace {

constexpr std::uint32_t kFullWidthSpace = 0x8140;

// Lines that open with a bracket are not indented.
bool OpensWithBracket(std::uint32_t code) {
    return code == 0x8175 || code == 0x8169 || code == 0x8177;  // 「 （ 『
}

}  // namespace

PlacedCharacter PlaceCharacter(PageCursor& cursor, std::uint32_t code, bool windowMode, int columns,
                               bool inlineName) {
    PlacedCharacter placed;
    if (windowMode && cursor.column == 0 && cursor.row == 0 && !inlineName) cursor.row = 1;
    // A character that may not begin a line hangs past the limit by one
    // full-width character instead of breaking.
    if (cursor.column >= columns && !(IsKinsoku(code) && cursor.column < columns + 2)) {
        cursor.column = 0;
        cursor.row += 1;
        cursor.justWrapped = true;
        placed.wrapped = true;
    }
    if (windowMode && cursor.column == 0 && !OpensWithBracket(code) && cursor.row != 0)
        cursor.column = 2;
    if (windowMode && cursor.column == 2 && cursor.justWrapped && code == kFullWidthSpace)
        placed.dropped = true;
    return placed;
}

}  // namespace varnok
