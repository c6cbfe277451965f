/*
 * Turns the argument text of the picture and sprite-removal commands into small structs for the
 * scene to act on. Neither parser reports an error: a character it does not recognise is passed
 * over.
 */
#include "graphics/PictureRequest.hpp"

#include <algorithm>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

constexpr std::size_t kPictureNameLength = 63;

}  // namespace

PictureRequest ParsePictureRequest(std::string_view args, bool withSide) {
    PictureRequest parsed;
    std::size_t i = args.find_first_of(" ,]");
    if (i == std::string_view::npos) i = args.size();
    parsed.name = std::string(sjis::CutToFit(args.substr(0, i), kPictureNameLength));
    // With `withSide` set, "B01 3,L" gives the name "B01", transition 3 and side 'L'.
    while (i < args.size() && args[i] != ']') {
        const char c = args[i];
        if (c >= '0' && c <= '9') {
            // The cap at 1 << 24 after each digit keeps a long run from overflowing: the largest
            // step is 16777216 * 10 + 9.
            int value = 0;
            while (i < args.size() && args[i] >= '0' && args[i] <= '9')
                value = std::min(value * 10 + (args[i++] - '0'), 1 << 24);
            parsed.transition = value;
            continue;
        }
        if (withSide && (c == 'L' || c == 'l')) parsed.side = 'L';
        if (withSide && (c == 'R' || c == 'r')) parsed.side = 'R';
        ++i;
    }
    return parsed;
}

SpriteRemoval ParseSpriteRemoval(std::string_view args) {
    SpriteRemoval removal;
    removal.transition = LeadingInteger(args);
    const char last = args.empty() ? '\0' : args.back();
    if (last == 'L' || last == 'l') removal.side = SpriteSide::Left;
    if (last == 'R' || last == 'r') removal.side = SpriteSide::Right;
    return removal;
}

}  // namespace varnok
