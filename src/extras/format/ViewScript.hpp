#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The CG viewer's data script "view": one section per viewer screen (picture
// gallery, scene list, track list, music player), each a header of keys and
// one "{" ... "}" block per page. Section ":VIEW_0" holds the menu buttons all
// sections share.

constexpr int kViewItems = 50;         // items 1 .. 50 of a page
constexpr int kViewPages = 18;         // SET blocks of a section
constexpr int kViewPageButtons = 18;   // P1 .. P18
constexpr int kViewMenuButtons = 10;   // M0 .. M9
constexpr int kViewBlockLines = 51;    // lines read of one block
constexpr int kViewItemPictures = 50;  // pictures of one gallery item
constexpr int kViewAllPages = 99;      // default last page of a button

// TYPE values.
constexpr int kViewGallery = 0;
constexpr int kViewSceneList = 1;
constexpr int kViewTrackList = 2;
constexpr int kViewMusicPlayer = 3;

// x1, y1 inclusive to x2, y2 exclusive; -1 everywhere when the key is absent,
// which contains no point.
struct ViewRect {
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;

    bool Contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    bool operator==(const ViewRect&) const = default;
};

struct ViewPoint {
    int x = 0, y = 0;
    bool operator==(const ViewPoint&) const = default;
};

// A page's two pictures: as drawn, and with every item and button highlighted.
struct ViewPagePictures {
    std::string normal, highlight;
};

// "M" and a digit: switches to section "VIEW_" followed by the digit.
struct ViewMenuButton {
    ViewRect rect;
    int fromPage = 0, toPage = kViewAllPages;

    bool ActiveOn(int page) const { return page >= fromPage && page <= toPage; }
};
using ViewMenuButtons = std::array<std::optional<ViewMenuButton>, kViewMenuButtons>;

// "P" and n: shows page index `page` (n unless given).
struct ViewPageButton {
    ViewRect rect;
    int fromPage = 0, toPage = kViewAllPages;
    int page = 0;

    bool ActiveOn(int page_) const { return page_ >= fromPage && page_ <= toPage; }
};

// One picture of a gallery item with its number for the picture-seen bits;
// an empty entry of the list has no number (-1).
struct ViewPicture {
    std::string name;  // upper-cased
    int number = -1;
};

// One item line of a page. Which fields are filled depends on the section's
// TYPE; `text` is always the whole value part of the line.
struct ViewItem {
    bool present = false;
    std::string text;
    std::vector<ViewPicture> pictures;  // TYPE 0, in the order they are shown
    int flag = 0;                       // TYPE 1: the E flag that unlocks the scene
    std::string script;                 // TYPE 1: script to replay, as written
    std::string label;                  // TYPE 1: label after "script:", or empty
    std::string caption;                // TYPE 1: shown while the item is pointed at
};

struct ViewPage {
    ViewPagePictures pictures;
    std::array<ViewItem, kViewItems + 1> items;  // [0] is never used
};

struct ViewSection {
    std::string name;  // upper-cased, without the ":"
    int type = kViewGallery;
    std::string plate;            // PLATE: cover over locked items
    std::string plate2;           // PLATE2: mark over partly unlocked items
    std::optional<int> setCount;  // SET as written
    std::optional<int> music;     // MUSIC track
    int thumbWidth = 0, thumbHeight = 0;
    ViewRect next, prev, exit, caption;
    std::string digitsPicture;                                                // PER_NUM
    std::optional<ViewPoint> percentPosition;                                 // PER_POS
    std::array<std::optional<ViewPageButton>, kViewPageButtons> pageButtons;  // [n - 1]
    ViewMenuButtons menuButtons;                                   // the section's own M lines
    std::array<std::optional<ViewPoint>, kViewItems + 1> corners;  // [n]: item n's top-left
    // One entry per page: SET of them (1 .. 18), or the blocks found when the
    // key is missing. Blocks beyond are not read; missing blocks are empty.
    std::vector<ViewPage> pages;
    // The number of this section's first gallery picture: 0 in VIEW_1, after
    // the last VIEW_1 picture everywhere else.
    int firstPictureNumber = 0;
};

// The menu buttons of ":VIEW_0", up to its first "}".
ViewMenuButtons ReadViewMenu(std::span<const std::uint8_t> script);

// The section named `name` (compared without regard to case), or nullopt
// when the script has none.
std::optional<ViewSection> ReadViewSection(std::span<const std::uint8_t> script,
                                           std::string_view name);

// The menu buttons a section shows: those of ":VIEW_0", each replaced by the
// section's own button of the same digit.
ViewMenuButtons SectionMenuButtons(const ViewMenuButtons& shared, const ViewSection& section);

}  // namespace varnok
