/*
 * Maps a point to a choice number counted from 1, with 0 for a miss.
 */
#include "script/ChoiceList.hpp"

namespace varnok {

int WindowChoiceAt(const ChoiceList& list, int x, int y) {
    // With listTop 100, y 149 is row 1 and y 150 row 2.
    if (x <= 195 || x >= 604 || y <= list.listTop || y >= list.listTop + 50 * list.count) return 0;
    return (y - list.listTop) / 50 + 1;
}

int RectangleChoiceAt(const ChoiceList& list, int x, int y) {
    for (int k = 1; k <= list.count; ++k) {
        const Rect& r = list.rectangles[static_cast<std::size_t>(k - 1)];
        if (r.x < x && x < r.x + r.width && r.y < y && y < r.y + r.height) return k;
    }
    return 0;
}

}  // namespace varnok
