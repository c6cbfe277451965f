/*
 * Works out from a parsed section and two bit tests what the viewer shows and what a point hits.
 * ComputeViewUnlocks comes first: its totals feed CompletionPercent, and its states for one page
 * feed ViewHitTest. Nothing is kept between calls and the bits are only read here; numbers still
 * to be marked as seen go back to the caller in picturesToMark.
 */
#include "extras/format/ViewUnlocks.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace varnok {

namespace {

// A corner and a size read from the script may lie anywhere in the int range:
// the far edge stops at the range's end instead of wrapping round.
int FarEdge(int start, int length) {
    // The sum is made in 64 bits so that the clamp sees the true value: 2147483600 + 100 gives
    // 2147483647, where an int sum would overflow.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{start} + length,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

ViewItemState GalleryState(const ViewItem& item, bool partialMarks, const BitTest& pictureSeen,
                           ViewUnlocks& unlocks) {
    int entries = 0, seen = 0;
    for (const ViewPicture& picture : item.pictures) {
        if (picture.number < 0) continue;
        ++entries;
        if (pictureSeen(picture.number)) ++seen;
    }
    // Without partial marks an item has no state between locked and open, so one seen picture
    // opens it. With 1 of 4 seen, three numbers go to picturesToMark and seen becomes 4, which
    // makes the totals agree with the bits as they will be once set.
    if (!partialMarks && seen > 0 && seen < entries) {
        for (const ViewPicture& picture : item.pictures)
            if (picture.number >= 0 && !pictureSeen(picture.number))
                unlocks.picturesToMark.push_back(picture.number);
        seen = entries;
    }
    unlocks.entries += entries;
    unlocks.seen += seen;
    // Tested before the comparison below, so that an item without numbered pictures (0 of 0) stays
    // Locked instead of passing as complete.
    if (seen == 0) return ViewItemState::Locked;
    return seen == entries ? ViewItemState::Unlocked : ViewItemState::Partial;
}

}  // namespace

ViewUnlocks ComputeViewUnlocks(const ViewSection& section, bool partialMarks,
                               const BitTest& pictureSeen, const BitTest& flagSet) {
    ViewUnlocks unlocks;
    for (const ViewPage& page : section.pages) {
        ViewPageStates& states = unlocks.pages.emplace_back();
        states.fill(ViewItemState::None);
        for (int n = 1; n <= kViewItems; ++n) {
            const ViewItem& item = page.items[n];
            // Comes before the test of present: in a music player all 50 items are available, even
            // those the page has no line for.
            if (section.type == kViewMusicPlayer) {
                states[n] = ViewItemState::Partial;
            } else if (!item.present) {
                continue;
            } else if (section.type == kViewGallery) {
                states[n] = GalleryState(item, partialMarks, pictureSeen, unlocks);
            } else if (section.type == kViewSceneList) {
                states[n] = flagSet(item.flag) ? ViewItemState::Unlocked : ViewItemState::Locked;
            } else {
                states[n] = ViewItemState::Partial;
            }
        }
    }
    return unlocks;
}

std::optional<int> CompletionPercent(const ViewUnlocks& unlocks) {
    if (unlocks.entries <= 0) return std::nullopt;
    // Multiplied in 64 bits before dividing; 199 seen of 200 gives 99, so 100 appears only for a
    // finished gallery.
    return static_cast<int>(static_cast<std::int64_t>(unlocks.seen) * 100 / unlocks.entries);
}

std::vector<ViewDigit> PercentDigits(int percent, int x, int digitWidth) {
    if (percent >= 100) return {{1, x}, {0, x + digitWidth}, {0, x + 2 * digitWidth}};
    std::vector<ViewDigit> digits;
    if (percent < 0) percent = 0;
    // Digits are aligned to the right: 42 puts 4 at x + digitWidth and 2 one place further, while
    // 7 fills just the last place.
    if (percent > 9) digits.push_back({percent / 10, x + digitWidth});
    digits.push_back({percent % 10, x + 2 * digitWidth});
    return digits;
}

std::optional<ViewRect> ItemRect(const ViewSection& section, int item) {
    if (item < 1 || item > kViewItems || !section.corners[item]) return std::nullopt;
    const ViewPoint corner = *section.corners[item];
    return ViewRect{corner.x, corner.y, FarEdge(corner.x, section.thumbWidth),
                    FarEdge(corner.y, section.thumbHeight)};
}

int ViewHitTest(const ViewSection& section, const ViewMenuButtons& menu,
                const ViewPageStates& states, int page, int x, int y) {
    int hit = kViewHitNone;
    // Only items 1 to 49 are hit; item 50 is drawn but cannot be chosen.
    for (int n = 1; n < kViewItems; ++n) {
        const auto rect = ItemRect(section, n);
        if (states[n] > ViewItemState::Locked && rect && rect->Contains(x, y)) hit = n;
    }
    if (section.next.Contains(x, y)) hit = kViewHitNext;
    if (section.prev.Contains(x, y)) hit = kViewHitPrev;
    if (section.exit.Contains(x, y)) hit = kViewHitExit;
    for (int n = 0; n < kViewPageButtons; ++n) {
        const auto& button = section.pageButtons[n];
        if (button && button->ActiveOn(page) && button->rect.Contains(x, y))
            hit = kViewHitPageButton + n;
    }
    // For a section named VIEW_2 this is '2', so menu button 2 is passed over. A name of five
    // characters or fewer gives a null character, which equals no digit and excludes no button.
    const char own = section.name.size() > 5 ? section.name[5] : '\0';
    for (int d = 0; d < kViewMenuButtons; ++d) {
        const auto& button = menu[d];
        if (button && own != '0' + d && button->ActiveOn(page) && button->rect.Contains(x, y))
            hit = kViewHitMenuButton + d;
    }
    return hit;
}

std::optional<std::size_t> NextFullViewPicture(const ViewItem& item, std::size_t index,
                                               const BitTest& pictureSeen) {
    const std::vector<ViewPicture>& list = item.pictures;
    // One pass over the whole list and back to the start finds any seen one.
    for (std::size_t step = 0; step < 2 * list.size() + 2; ++step) {
        // With three numbered pictures of which only the first is seen, a start at index 2 goes on
        // to 3, wraps to 0 and returns 0.
        if (index >= list.size() || list[index].number < 0) {
            if (index == 0) return std::nullopt;  // the first entry itself is empty
            index = 0;
            continue;
        }
        if (pictureSeen(list[index].number)) return index;
        ++index;
    }
    return std::nullopt;
}

}  // namespace varnok
