/*
 * Follows a view script from its text to what a viewer screen shows and what a click hits.
 * ReadViewSection yields one section with its pages and items, and SectionMenuButtons merges its
 * menu buttons with the shared ones. ComputeViewUnlocks turns the section and two bit tests into a
 * state for each item, and ViewHitTest combines section, menu and states to answer for a point.
 * Picture numbers index the seen bits, so they must agree with the list ParseViewerLists builds
 * from the same bytes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "extras/ViewerLists.hpp"
#include "extras/format/DataScriptText.hpp"
#include "extras/format/ViewScript.hpp"
#include "extras/format/ViewUnlocks.hpp"

namespace varnok {
namespace {

using test::DataScriptBytes;

// A section is a ":name" line, header keys up to "}", then a "{" block for each page. Pictures are
// numbered straight through the sections: ev01a 0, ev01b 1, EV02 2, ev03 3, ev04 4, ev05 5, ev06
// 6, ev07 7, ev99 8, ev98 9. VIEW_2 holds scenes and uses no numbers. A picture added in the
// middle shifts the numbers and seen bits that the tests below expect.
const std::string kView =
    ":VIEW_0\nM1:700,0,800,40\nM2:700,40,800,80,1,3\nm3:bad\n}\n"
    ":view_1\n"
    "TYPE:0\nGRA:g_head,g_headh\nPLATE:plate\nplate2:mark\nSET:2\nMUSIC:7\n"
    "THM_SIZE:120,90\nNEXT:700,550,760,590\nPREV:600,550,660,590\nEXIT:10,10,50,50\n"
    "CAPTION:100,500,700,540\nPER_NUM:digits\nPER_POS:650,20\n"
    "P1:10,100,40,130\nP2:40,100,70,130,1,1,5\nP19:0,0,9,9\nM2:0,0,5,5\n"
    "1:40,60\n2:200,60\n50:600,400\n}\n"
    "{\nGRA:g_p1,g_p1h\n1:ev01a,ev01b\n2:EV02\n}\n"
    "{\n1:ev03,,ev04\n99:ev05\n2:ev06\n}\n"
    "{\n1:ev07\n}\n"
    ":VIEW_2\nTYPE:1\nSET:1\n1:40,60\n}\n"
    "{\n1:101,s_rain:mid,雨の日, 午後\n2:102,S_SEA,海\n3:103\n}\n"
    ":VIEW_3\nTYPE:0\n}\n{\n1:ev99,ev98\n}\n";

ViewSection Section(std::string_view name, const std::string& text = kView) {
    const auto section = ReadViewSection(DataScriptBytes(text), name);
    EXPECT_TRUE(section.has_value()) << name;
    // EXPECT_TRUE records a failure but does not return, so the fallback is what keeps a missing
    // section from being dereferenced.
    return section.value_or(ViewSection{});
}

TEST(ViewScript, ReadsEveryHeaderKey) {
    const ViewSection s = Section("VIEW_1");
    // The script spells it ":view_1"; names match whatever their case.
    EXPECT_EQ(s.name, "VIEW_1");
    EXPECT_EQ(s.type, kViewGallery);
    EXPECT_EQ(s.plate, "plate");
    EXPECT_EQ(s.plate2, "mark");
    EXPECT_EQ(s.setCount, 2);
    EXPECT_EQ(s.music, 7);
    EXPECT_EQ(s.thumbWidth, 120);
    EXPECT_EQ(s.thumbHeight, 90);
    EXPECT_EQ(s.next, (ViewRect{700, 550, 760, 590}));
    EXPECT_EQ(s.prev, (ViewRect{600, 550, 660, 590}));
    EXPECT_EQ(s.exit, (ViewRect{10, 10, 50, 50}));
    EXPECT_EQ(s.caption, (ViewRect{100, 500, 700, 540}));
    EXPECT_EQ(s.digitsPicture, "digits");
    EXPECT_EQ(s.percentPosition, (ViewPoint{650, 20}));
    EXPECT_EQ(s.corners[1], (ViewPoint{40, 60}));
    EXPECT_EQ(s.corners[50], (ViewPoint{600, 400}));
    EXPECT_FALSE(s.corners[3]);

    // Slot 0 is P1. It gives just a rectangle and so is active on pages 0 to 99; P2 adds its first
    // page, last page and target as 1,1,5.
    ASSERT_TRUE(s.pageButtons[0]);
    EXPECT_EQ(s.pageButtons[0]->fromPage, 0);
    EXPECT_EQ(s.pageButtons[0]->toPage, 99);
    EXPECT_EQ(s.pageButtons[0]->page, 1);
    ASSERT_TRUE(s.pageButtons[1]);
    EXPECT_EQ(s.pageButtons[1]->fromPage, 1);
    EXPECT_EQ(s.pageButtons[1]->toPage, 1);
    // P19 has a valid rectangle but must not take a slot.
    EXPECT_EQ(s.pageButtons[1]->page, 5);
    EXPECT_EQ(std::count_if(s.pageButtons.begin(), s.pageButtons.end(),
                            [](const auto& b) { return b.has_value(); }),
              2);

    // The header's GRA is page 0's until page 0's block names its own.
    ASSERT_EQ(s.pages.size(), 2u);
    EXPECT_EQ(s.pages[0].pictures.normal, "g_p1");
    EXPECT_EQ(s.pages[0].pictures.highlight, "g_p1h");
}

TEST(ViewScript, MissingKeysKeepTheirDefaults) {
    const ViewSection s = Section("VIEW_3");
    EXPECT_EQ(s.next, ViewRect{});
    // A button the script leaves out must not be hit, not even at -1,-1.
    EXPECT_FALSE(s.next.Contains(-1, -1));
    EXPECT_FALSE(s.music);
    EXPECT_FALSE(s.percentPosition);
    EXPECT_TRUE(s.plate2.empty());
    EXPECT_EQ(s.pages.size(), 1u);  // no SET: the blocks found
}

TEST(ViewScript, ReadsOnlyTheSetBlocksAndAtMostEighteen) {
    EXPECT_EQ(Section("VIEW_1").pages.size(), 2u);  // a third block is not a page
    std::string many = ":VIEW_9\nSET:40\n}\n";
    for (int i = 0; i < 20; ++i)
        many += "{\n1:p" + std::to_string(i) + "\n}\n";
    const ViewSection s = Section("VIEW_9", many);
    // SET asks for 40 pages and twenty blocks follow; the limit cuts both, and the last page kept
    // is the eighteenth block, p17.
    ASSERT_EQ(s.pages.size(), 18u);
    EXPECT_EQ(s.pages[17].items[1].pictures[0].name, "P17");
    // The other way round, SET counts even when blocks are lacking: one block still gives three
    // pages.
    EXPECT_EQ(Section("VIEW_9", ":VIEW_9\nSET:3\n}\n{\n1:a\n}\n").pages.size(), 3u);
}

TEST(ViewScript, NumbersGalleryPicturesAsTheStartUpListDoes) {
    const ViewSection s = Section("VIEW_1");
    // Both parsers read the same bytes, so a number from one can be looked up in the other.
    const ViewerLists lists = ParseViewerLists(DataScriptBytes(kView));
    const ViewItem& first = s.pages[0].items[1];
    ASSERT_EQ(first.pictures.size(), 2u);
    EXPECT_EQ(first.pictures[0].name, "EV01A");
    EXPECT_EQ(first.pictures[1].number, 1);
    // The empty entry has no number; the out-of-range item 99 is dropped but
    // its picture keeps number 5, so item 2 of page 1 is EV06 with number 6.
    const ViewItem& gap = s.pages[1].items[1];
    ASSERT_EQ(gap.pictures.size(), 3u);
    EXPECT_EQ(gap.pictures[1].number, -1);
    EXPECT_EQ(gap.pictures[2].number, 4);
    EXPECT_EQ(s.pages[1].items[2].pictures[0].number, 6);
    for (const ViewPage& page : s.pages)
        for (const ViewItem& item : page.items)
            for (const ViewPicture& picture : item.pictures)
                if (picture.number >= 0) {
                    EXPECT_EQ(lists.pictures.at(picture.number), picture.name);
                }
    // Other sections number after the last VIEW_1 picture (EV07 is number 7).
    const ViewSection other = Section("VIEW_3");
    EXPECT_EQ(other.firstPictureNumber, 8);
    EXPECT_EQ(other.pages[0].items[1].pictures[1].number, 9);
}

TEST(ViewScript, ReadsSceneItems) {
    const ViewSection s = Section("VIEW_2");
    const ViewItem& rain = s.pages[0].items[1];
    EXPECT_TRUE(rain.present);
    EXPECT_EQ(rain.flag, 101);
    EXPECT_EQ(rain.script, "s_rain");
    EXPECT_EQ(rain.label, "mid");
    // The caption is everything after the second comma, so its own comma and blank stay in it.
    EXPECT_EQ(rain.caption, "雨の日, 午後");
    EXPECT_EQ(s.pages[0].items[2].script, "S_SEA");
    EXPECT_TRUE(s.pages[0].items[2].label.empty());
    EXPECT_FALSE(s.pages[0].items[3].present);  // no script
}

TEST(ViewScript, MenuButtonsOfViewZeroAndTheSection) {
    const auto bytes = DataScriptBytes(kView);
    const ViewMenuButtons shared = ReadViewMenu(bytes);
    // Index n holds button Mn. The assertion also guards the dereferences below.
    ASSERT_TRUE(shared[1] && shared[2]);
    EXPECT_FALSE(shared[3]);
    EXPECT_EQ(shared[2]->fromPage, 1);
    EXPECT_EQ(shared[2]->toPage, 3);
    const ViewMenuButtons own = SectionMenuButtons(shared, Section("VIEW_1"));
    EXPECT_EQ(own[1]->rect, shared[1]->rect);
    // M1 comes from VIEW_0 because VIEW_1 names none; its own M2 takes the place of the shared
    // one.
    EXPECT_EQ(own[2]->rect, (ViewRect{0, 0, 5, 5}));
}

TEST(ViewScript, DamagedScriptsNeverFail) {
    for (const char* text : {"", ":", ":VIEW_1", ":VIEW_1\n{\n{\n}\n}\n}\n", ":VIEW_1\n}\n{\n:\n",
                             ":VIEW_1\nSET:-5\nNEXT:1,2\nP0:1,2,3,4\n1:\n}\n{\n:x\n"}) {
        SCOPED_TRACE(text);
        const auto section = ReadViewSection(DataScriptBytes(text), "VIEW_1");
        if (!section) continue;
        // Whatever the damage, a section that is returned has a page to show, even with SET:-5.
        EXPECT_GE(section->pages.size(), 1u);
        // Two numbers make no rectangle, so NEXT keeps its default. P0 must not fall into slot 0,
        // which is P1's.
        EXPECT_EQ(section->next, ViewRect{});
        EXPECT_FALSE(section->pageButtons[0]);
    }
    EXPECT_FALSE(ReadViewSection(DataScriptBytes(kView), "VIEW_7"));
}

// --- unlocks -------------------------------------------------------------

std::function<bool(int)> Bits(std::set<int> bits) {
    return [bits](int n) { return bits.count(n) > 0; };
}

TEST(ViewUnlocks, OnePictureSeenUnlocksTheGroupOnlyWithoutAMark) {
    const ViewSection s = Section("VIEW_1");
    struct Case {
        bool partialMarks;
        ViewItemState state;
        std::vector<int> marked;
        int seen;
    };
    // Pictures 0 and 2 are seen: half of item 1 and all of item 2. Without partial marks item 1
    // opens, its unseen picture 1 is returned for marking and is already counted, giving 3. With
    // them item 1 is Partial, nothing is to be marked and the count stays 2.
    for (const Case& c : {Case{false, ViewItemState::Unlocked, {1}, 3},
                          Case{true, ViewItemState::Partial, {}, 2}}) {
        SCOPED_TRACE(c.partialMarks);
        const ViewUnlocks u = ComputeViewUnlocks(s, c.partialMarks, Bits({0, 2}), Bits({}));
        EXPECT_EQ(u.pages[0][1], c.state);
        EXPECT_EQ(u.pages[0][2], ViewItemState::Unlocked);
        EXPECT_EQ(u.pages[1][1], ViewItemState::Locked);
        EXPECT_EQ(u.pages[0][3], ViewItemState::None);
        EXPECT_EQ(u.picturesToMark, c.marked);
        // Pictures 0 to 4 and 6 count. The empty entry, number 5 of the dropped item 99 and number
        // 7 of the block past SET do not.
        EXPECT_EQ(u.entries, 6);
        EXPECT_EQ(u.seen, c.seen);
    }
}

TEST(ViewUnlocks, ScenesByFlagTracksAndMusicPlayerAvailable) {
    // Scenes go by the second bit test: 102 is item 2's flag, while item 1's 101 is not set.
    const ViewUnlocks scenes = ComputeViewUnlocks(Section("VIEW_2"), false, Bits({}), Bits({102}));
    EXPECT_EQ(scenes.pages[0][1], ViewItemState::Locked);
    EXPECT_EQ(scenes.pages[0][2], ViewItemState::Unlocked);
    EXPECT_EQ(scenes.pages[0][3], ViewItemState::None);
    EXPECT_FALSE(CompletionPercent(scenes));  // no pictures: no percentage

    const ViewUnlocks player =
        ComputeViewUnlocks(Section("VIEW_4", ":VIEW_4\nTYPE:3\n}\n"), false, Bits({}), Bits({}));
    // Slot 50 is Partial although the section has no block and no bit is set.
    EXPECT_EQ(player.pages[0][50], ViewItemState::Partial);
    const ViewUnlocks tracks = ComputeViewUnlocks(
        Section("VIEW_5", ":VIEW_5\nTYPE:2\n}\n{\n4:曲\n}\n"), false, Bits({}), Bits({}));
    // A track needs no bit either: being listed is enough, and slot 5, which is not listed, stays
    // None.
    EXPECT_EQ(tracks.pages[0][4], ViewItemState::Partial);
    EXPECT_EQ(tracks.pages[0][5], ViewItemState::None);
}

TEST(ViewUnlocks, CompletionAndItsDigits) {
    ViewUnlocks u;
    u.entries = 246;
    u.seen = 123;
    EXPECT_EQ(CompletionPercent(u), 50);
    u.seen = 246;
    EXPECT_EQ(CompletionPercent(u), 100);
    struct Case {
        int percent;
        std::vector<std::pair<int, int>> digits;  // digit, x
    };
    // The three places are at x 100, 110 and 120, filled from the right without leading zeros. So
    // 7 uses only 120, and 0 still draws one digit.
    for (const Case& c :
         {Case{0, {{0, 120}}}, Case{7, {{7, 120}}}, Case{50, {{5, 110}, {0, 120}}},
          Case{99, {{9, 110}, {9, 120}}}, Case{100, {{1, 100}, {0, 110}, {0, 120}}}}) {
        SCOPED_TRACE(c.percent);
        std::vector<std::pair<int, int>> got;
        for (const ViewDigit& d : PercentDigits(c.percent, 100, 10))
            got.push_back({d.digit, d.x});
        EXPECT_EQ(got, c.digits);
    }
}

TEST(ViewUnlocks, HitTestOrderAndButtons) {
    const ViewSection s = Section("VIEW_1");
    const ViewMenuButtons menu = SectionMenuButtons(ReadViewMenu(DataScriptBytes(kView)), s);
    ViewPageStates states{};
    states[1] = ViewItemState::Partial;
    states[2] = ViewItemState::Locked;
    states[50] = ViewItemState::Unlocked;
    struct Case {
        int page, x, y, hit;
    };
    // Item 1 reaches from its corner 40,60 over 120 by 90 pixels, far edges excluded: x 40 to 159,
    // y 60 to 149. P1 ends before x 40, so at 40,100 item 1 competes with P2 alone, and P2 wins on
    // page 1, where it is active. Page button hits add the slot counted from 0, menu button hits
    // add the M number.
    for (const Case& c :
         {Case{0, 40, 60, 1}, Case{0, 159, 149, 1}, Case{0, 160, 60, kViewHitNone},
          Case{0, 200, 60, kViewHitNone},   // locked
          Case{0, 600, 400, kViewHitNone},  // item 50 is never hit
          Case{0, 700, 550, kViewHitNext}, Case{0, 600, 550, kViewHitPrev},
          Case{0, 10, 10, kViewHitExit},                              // over the exit button
          Case{0, 10, 100, kViewHitPageButton}, Case{0, 40, 100, 1},  // P2 is not active on page 0
          Case{1, 40, 100, kViewHitPageButton + 1},
          Case{0, 2, 2, kViewHitMenuButton + 2},  // own M2 over VIEW_0's
          Case{0, 750, 10, kViewHitNone}}) {      // M1 is this section
        SCOPED_TRACE(testing::Message() << c.page << " " << c.x << "," << c.y);
        EXPECT_EQ(ViewHitTest(s, menu, states, c.page, c.x, c.y), c.hit);
    }
    // Only the name differs from s, so the changed answer for M1 can come from nothing else.
    ViewSection other = s;
    other.name = "2_VIEW_1";  // no digit in sixth place: every menu button counts
    EXPECT_EQ(ViewHitTest(other, menu, states, 0, 750, 10), kViewHitMenuButton + 1);
    EXPECT_EQ(ViewHitTest(other, menu, states, 1, 2, 2), kViewHitMenuButton + 2);
}

// Corners and sizes at the ends of the number range (found by fuzzing): the
// far edge stops at the range's end rather than wrapping round.
TEST(ViewUnlocks, ItemEdgesStopAtTheEndsOfTheNumberRange) {
    struct Case {
        std::string lines;
        ViewRect rect;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // In the first case y is already cut to kMax and the height cannot move it on. In the second a
    // width of -10 from kMin + 8 would pass the lower end by 2 and stops at kMin, while 7 - 5 = 2
    // is left alone. In the third the width itself is cut, and adding it to 5 stops at kMax.
    for (const Case& c : {Case{"THM_SIZE:260,1\n1:100,55555555555555\n", {100, kMax, 360, kMax}},
                          Case{"THM_SIZE:-10,-5\n1:-2147483640,7\n", {kMin + 8, 7, kMin, 2}},
                          Case{"THM_SIZE:99999999999,1\n1:5,5\n", {5, 5, kMax, 6}}}) {
        SCOPED_TRACE(c.lines);
        const ViewSection s = Section("VIEW_1", ":VIEW_1\nTYPE:0\n" + c.lines + "}\n");
        EXPECT_EQ(ItemRect(s, 1), c.rect);
        ViewPageStates states{};
        states[1] = ViewItemState::Unlocked;
        // The expected answer comes from Contains, so the hit test has to agree with the
        // rectangle; none of these three holds 100,100.
        EXPECT_EQ(ViewHitTest(s, {}, states, 0, 100, 100),
                  c.rect.Contains(100, 100) ? 1 : kViewHitNone);
    }
}

TEST(ViewUnlocks, FullViewWalksSeenPicturesAndWraps) {
    const ViewSection s = Section("VIEW_1");
    const ViewItem& gap = s.pages[1].items[1];  // ev03, "", ev04 (3, -, 4)
    // The result is an index into the item's pictures, not a picture number, and the start index
    // itself is tried first.
    EXPECT_EQ(NextFullViewPicture(gap, 0, Bits({3, 4})), 0u);
    // ev04 at index 2 is seen, yet the walk does not go on to it from the gap.
    EXPECT_EQ(NextFullViewPicture(gap, 1, Bits({3, 4})), 0u);  // the empty entry wraps
    const ViewItem& pair = s.pages[0].items[1];                // ev01a, ev01b (0, 1)
    // Unseen ev01a is passed over.
    EXPECT_EQ(NextFullViewPicture(pair, 0, Bits({1})), 1u);
    // Index 2 is one past the last picture, as after stepping on from ev01b, and starts again at
    // 0.
    EXPECT_EQ(NextFullViewPicture(pair, 2, Bits({0, 1})), 0u);
    // With nothing seen the walk must end with no result instead of going round for ever.
    EXPECT_FALSE(NextFullViewPicture(pair, 1, Bits({})));
}

}  // namespace
}  // namespace varnok
