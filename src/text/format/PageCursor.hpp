#pragma once

#include <cstdint>

namespace varnok {

// Where the next character of story text goes on the page, and what placing
// one there does to the cursor: the automatic line break, the hanging of
// characters that may not begin a line, the indentation of window mode and
// the dropped full-width space after a break. The text window draws with it;
// the script checker simulates pages with it.
struct PageCursor {
    int row = 0;
    int column = 0;
    bool justWrapped = false;  // the current line was begun by an automatic break
};

struct PlacedCharacter {
    bool wrapped = false;  // an automatic line break came first
    bool dropped = false;  // nothing is stored or drawn; the cursor stays
};

// Moves `cursor` to where the character `code` is placed. `columns` is the
// column limit of the text mode; `inlineName` says the speaker's name is
// being typed as text. The caller draws the character at the cursor and then
// advances the column by its width.
PlacedCharacter PlaceCharacter(PageCursor& cursor, std::uint32_t code, bool windowMode, int columns,
                               bool inlineName);

}  // namespace varnok
