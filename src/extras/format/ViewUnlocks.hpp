#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "extras/format/ViewScript.hpp"

namespace varnok {

// What a viewer section shows of the player's progress, worked out from the
// parsed section and the system data's bits alone.

enum class ViewItemState : std::uint8_t {
    None = 0,      // no item line: not drawn, not hit
    Locked = 1,    // covered by PLATE
    Partial = 2,   // some pictures seen (marked by PLATE2), or simply available
    Unlocked = 3,  // everything seen, or the scene's flag set
};

using ViewPageStates = std::array<ViewItemState, kViewItems + 1>;  // [n] for item n
using BitTest = std::function<bool(int)>;

struct ViewUnlocks {
    std::vector<ViewPageStates> pages;  // one per section page
    int entries = 0;                    // gallery pictures of all items (k)
    int seen = 0;                       // of which seen (j)
    // Picture-seen bits to set: without a PLATE2 mark, seeing one picture of
    // an item unlocks all of its pictures.
    std::vector<int> picturesToMark;
};

// States of every item of every page. `partialMarks` tells whether the PLATE2
// picture exists with a non-zero width; `pictureSeen` tests a picture-seen
// bit, `flagSet` an E flag.
ViewUnlocks ComputeViewUnlocks(const ViewSection& section, bool partialMarks,
                               const BitTest& pictureSeen, const BitTest& flagSet);

// The gallery's completion in percent (j * 100 / k, rounded down); nullopt
// when the section lists no picture at all.
std::optional<int> CompletionPercent(const ViewUnlocks& unlocks);

struct ViewDigit {
    int digit = 0;
    int x = 0;
};

// The digits of a percentage drawn from `x` with `digitWidth` per place:
// below 100 the tens (only above 9) at x + width and the units at x + 2 width;
// 100 as "1", "0", "0" from x.
std::vector<ViewDigit> PercentDigits(int percent, int x, int digitWidth);

// Hit codes of the viewer's buttons; items give their number (1 .. 49) and
// nothing under the point gives 0.
constexpr int kViewHitNone = 0;
constexpr int kViewHitNext = 51;
constexpr int kViewHitPrev = 52;
constexpr int kViewHitExit = 53;
constexpr int kViewHitPageButton = 60;  // + (n - 1) for button Pn
constexpr int kViewHitMenuButton = 80;  // + d for button Md

// What lies under (x, y) on page `page`, later tests overriding earlier ones:
// items above Locked, NEXT, PREV, EXIT, page buttons and then the menu
// buttons active on the page, except the one whose digit is the sixth
// character of the section's name (the section itself).
int ViewHitTest(const ViewSection& section, const ViewMenuButtons& menu,
                const ViewPageStates& states, int page, int x, int y);

// The rectangle of item n on screen: its corner and THM_SIZE.
std::optional<ViewRect> ItemRect(const ViewSection& section, int item);

// Full view walks an item's pictures from `index`: an empty entry or the end
// of the list wraps to the first, pictures not seen are passed over. The
// index of the picture to show, or nullopt when none is seen.
std::optional<std::size_t> NextFullViewPicture(const ViewItem& item, std::size_t index,
                                               const BitTest& pictureSeen);

}  // namespace varnok
