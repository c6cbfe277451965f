/*
 * Plays small scripts that open the picture, scene and music viewer and checks what it shows,
 * plays and leaves behind. ViewScript() writes the sections; ViewerGame packs them with generated
 * pictures and tracks into a game, starts it and lets the main script reach its @viewer command.
 * The tests then click at fixed points and read back page numbers, item states, script variables
 * and single pixels. Picture contents are chosen so that one colour byte tells which picture, row,
 * column or digit is on screen. Item states depend on the marks present when a section opens,
 * which is why several tests go through Reopen().
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "support/SoundFixtures.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

// Items of 100 x 100 at (100 + 150 (n - 1), 100); NEXT, PREV and EXIT along
// the bottom; the percentage at (650, 20) in digits 10 wide.
constexpr Point kNext{710, 560}, kPrev{610, 560}, kExit{20, 560};
// The centre of item n, counting from 1: item 2 spans x 250 to 350, so the point is (300, 150).
// The positions have to agree with the item lines in Header().
Point ItemAt(int n) {
    return {100 + 150 * (n - 1) + 50, 150};
}

// Builds the part shared by the page sections. `extra` goes in front of the closing brace, so it
// can add header lines such as SET or PLATE2; the pages follow after that brace, each in braces of
// its own.
std::string Header(int type, const std::string& extra) {
    return "TYPE:" + std::to_string(type) +
           "\nGRA:A_PAGE,A_PAGEH\nTHM_SIZE:100,100\n"
           "NEXT:700,550,760,590\nPREV:600,550,660,590\nEXIT:10,550,60,590\n"
           "PER_NUM:DIGITS\nPER_POS:650,20\nPLATE:PLATE\n"
           "1:100,100\n2:250,100\n3:400,100\n4:550,100\n5:700,100\n" +
           extra + "}\n";
}

// VIEW_1: a gallery of one page whose item 1 groups three pictures, item 2
// a tall picture listed twice. VIEW_2: two pages of scenes, music 3.
// VIEW_3: the gallery with a PLATE2 mark. VIEW_4: 246 pictures in 5 items.
std::string ViewScript() {
    // Every section shares the menu button M2 (to VIEW_2) at the top right;
    // VIEW_1 has the page button P1 (page index 1) and P18 (no such page).
    std::string s = ":VIEW_0\nM2:700,0,800,40\n}\n";
    // SET:2 gives two pages and the second is empty, which is enough for the page-turning tests.
    s += ":VIEW_1\n" + Header(0, "SET:2\nP1:0,0,50,40\nP18:50,0,100,40\n") +
         "{\n1:A_EV1A,A_EV1B,A_EV1C\n2:A_TALL,A_TALL\n}\n{\n}\n";
    // A scene line names the E variable that unlocks it, the script with an optional label, and a
    // caption: 6 goes with E006, and kscene1:mid starts at the label mid.
    s += ":VIEW_2\n" + Header(1, "SET:2\nMUSIC:3\nCAPTION:100,300,700,340\n") +
         "{\n1:6,scene0,最初\n}\n{\n1:5,kscene1:mid,二番\n}\n";
    s += ":VIEW_3\n" + Header(0, "PLATE2:MARK\n") + "{\n1:A_EV1A,A_EV1B,A_EV1C\n}\n";
    s += ":VIEW_4\n" + Header(0, "PLATE2:MARK\n") + "{\n";
    int picture = 0;
    for (int item = 1; item <= 5; ++item) {
        s += std::to_string(item) + ":";
        // Four items of 50 and one of 46 make 246 pictures, A_G0 to A_G245. `picture` runs on
        // across the items so that no name repeats.
        for (int i = 0; i < (item < 5 ? 50 : 46); ++i)
            s += (i ? "," : "") + std::string("A_G") + std::to_string(picture++);
        s += "\n";
    }
    s += "}\n";
    // VIEW_5: a music player; VIEW_6: a gallery whose one item is seen.
    s += ":VIEW_5\n" + Header(3, "SET:1\n") + "{\n}\n";
    s += ":VIEW_6\n" + Header(0, "SET:1\n") + "{\n1:A_EV1A\n}\n";
    s += ":VIEW_7\n" + Header(0, "SET:1\n") + "{\n1:A_WIDE,A_WIDE\n}\n";
    return s;
}

// Digits 10 x 12: digit d in blue level 20 d, fully opaque.
Surface Digits() {
    // The left half holds the digit colours and the right half is white as the mask. Digit 5
    // covers rows 60 to 71 at level 100; digit 0 has level 0, which still differs from the page's
    // 40.
    Surface picture(20, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 3;
            const std::uint8_t level = x < 10 ? static_cast<std::uint8_t>(20 * (y / 12)) : 255;
            p[0] = level, p[1] = x < 10 ? 0 : 255, p[2] = x < 10 ? 0 : 255;
        }
    return picture;
}

// 800 x 1200, row y in blue level y / 5.
Surface Tall() {
    // The highest level is 1199 / 5 = 239, so a byte holds it without wrapping. The bottom 600
    // rows start at row 600, level 120.
    Surface picture(800, 1200);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 800; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(y / 5), p[1] = 0, p[2] = 0;
        }
    return picture;
}

// 1800 x 600, column x in blue level x / 10.
Surface Wide() {
    // An 800-pixel view of the right end starts at column 1000, level 100; the last column gives
    // 179.
    Surface picture(1800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1800; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(x / 10), p[1] = 0, p[2] = 0;
        }
    return picture;
}

// Owns a started game whose view script, pictures and tracks are ready, and stands in for the
// player's mouse. Constructing it runs the given main script for 500 ms, so a test whose script
// begins with @viewer finds the viewer open.
class ViewerGame {
  public:
    // kscene1 is built to show where it ran: entered at mid it turns V001 from 0 into 10, from the
    // top it would give 11, and running past @vend would leave 99. scene0 sets 50 and then waits
    // for a click, so its replay stays open.
    explicit ViewerGame(const std::string& main) {
        game_ = std::make_unique<test::TestGame>(
            std::initializer_list<std::pair<std::string, std::string>>{
                {"main", main},
                {"STITLE", ";\n"},
                {"view", ViewScript()},
                {"scene0", "!V001=50\nまだ\n\\\n@vend\n"},
                {"kscene1", "!V001=1\n:mid\n!V001=V001+10\n@music 1\n@vend\n!V001=99\n"}});
        using test::LiteralPackedPicture;
        using test::SolidPicture;
        // The archives are put in the folder before Start() runs the game. A_EV1B, A_EV1C and the
        // A_G pictures are left out, as the tests count and mark them without showing them.
        test::WriteMediaArchive(
            game_->folder / "vk_gra.vnk",
            {{"A_PAGE", LiteralPackedPicture(SolidPicture(800, 600, 40, 40, 40))},
             {"A_PAGEH", LiteralPackedPicture(SolidPicture(800, 600, 90, 90, 90))},
             {"PLATE", LiteralPackedPicture(SolidPicture(100, 100, 0, 0, 200))},
             {"MARK", LiteralPackedPicture(SolidPicture(40, 20, 0, 200, 0))},
             {"DIGITS", LiteralPackedPicture(Digits())},
             {"A_EV1A", LiteralPackedPicture(SolidPicture(800, 600, 1, 2, 3))},
             {"A_TALL", LiteralPackedPicture(Tall())},
             {"A_WIDE", LiteralPackedPicture(Wide())}});
        // Tracks 1 and 3, so that the music the viewer asks for plays.
        const test::Bytes track = test::DeltaTrack(1, 1000, 1, test::Bytes(6000, 1));
        // M02 is what the second item of the music player plays.
        test::WriteMediaArchive(game_->folder / "vk_bgm.vnk",
                                {{"M01", track}, {"M02", track}, {"M03", track}});
        game_->platform().audioOutput = true;
        game_->Start();
        game_->RunFor(500);
    }
    test::TestGame& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    const CgViewer& viewer() { return engine().viewer; }
    void Move(Point at) { Send(InputEvent::Kind::MouseMove, at, MouseButton::Left); }
    // Moves to the point before pressing, as a real mouse does, and sends no release. The 500 ms
    // afterwards let a page change, scroll or scene start come to rest before the test looks.
    void Click(Point at, MouseButton button = MouseButton::Left) {
        Send(InputEvent::Kind::MouseMove, at, MouseButton::Left);
        Send(InputEvent::Kind::MouseDown, at, button);
        game_->RunFor(500);
    }
    // Leaves the viewer and opens `section` again with these pictures seen.
    void Reopen(const char* section, const std::vector<int>& seen) {
        // The marks are set between leaving and opening, because opening is what turns them into
        // item states and completes groups. Numbers in `seen` count from 0 through the pictures
        // listed by the view script.
        engine().viewer.Leave();
        for (const int n : seen)
            engine().state.variables.cgSeen.Set(n);
        engine().viewerMode.Open(section);
    }
    // Three bytes a pixel, blue first. The pointer leads into the live display, so read it before
    // the game runs on.
    const std::uint8_t* Pixel(int x, int y) { return engine().display.Visible().Row(y) + x * 3; }
    // `item` counts from 1 and is used as the index unchanged. A page has to be open, since the
    // result of PageStates() is dereferenced.
    ViewItemState State(int item) {
        return (*viewer().PageStates())[static_cast<std::size_t>(item)];
    }

  private:
    void Send(InputEvent::Kind kind, Point at, MouseButton button) {
        game_->SendMouse(kind, at.x, at.y, button);
    }
    std::unique_ptr<test::TestGame> game_;
};

TEST(CgViewer, OpensAsScreenModeSixAndHoldsTheStoryUntilExit) {
    ViewerGame game("@viewer VIEW_1\n!V002=1\n");
    Engine& engine = game.engine();
    ASSERT_TRUE(game.viewer().IsOpen());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::CgViewer);
    EXPECT_EQ(game.game().S(0), 2) << "saving and loading are off in the viewer";
    EXPECT_FALSE(engine.availability.quickLoadItem);
    EXPECT_EQ(game.game().V(2), 0);
    // Item 1 is locked: the plate covers it; item 3 has no line and no plate.
    EXPECT_EQ(game.Pixel(150, 150)[2], 200);
    EXPECT_EQ(game.Pixel(450, 150)[0], 40);
    const std::string dump = StateDumpJson(engine);
    EXPECT_NE(dump.find("\"inputOwner\": \"cgViewer\""), std::string::npos);
    EXPECT_NE(dump.find("\"viewer\": {\"open\": true, \"section\": \"VIEW_1\""), std::string::npos)
        << dump;

    game.Move(kExit);
    EXPECT_EQ(game.Pixel(20, 560)[0], 90) << "pointing at a button shows its highlight";
    game.game().RunFor(1000);
    EXPECT_EQ(game.Pixel(20, 560)[0], 90) << "the highlight stays while pointed at";
    game.Move({400, 400});
    game.game().RunFor(1000);
    EXPECT_EQ(game.Pixel(20, 560)[0], 40) << "and fades out after";

    game.Click(kExit);
    EXPECT_FALSE(game.viewer().IsOpen());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story);
    EXPECT_EQ(game.game().S(0), 1);
    EXPECT_EQ(game.game().V(2), 1) << "the script goes on after the viewer command";
}

struct GroupCase {
    const char* name;
    const char* section;
    ViewItemState state;
    bool othersMarked;
};

class CgViewerGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(CgViewerGroup, OneSeenPictureUnlocksTheWholeGroupOnlyWithoutPlate2) {
    const GroupCase& c = GetParam();
    // Showing a listed background marks its picture seen.
    ViewerGame game(std::string("@gra A_EV1A,0\n@viewer ") + c.section + "\n");
    const Variables& v = game.engine().state.variables;
    ASSERT_TRUE(game.viewer().IsOpen());
    EXPECT_TRUE(v.cgSeen.Test(0));
    // The item's first picture seen (VIEW_3 numbers its pictures after
    // VIEW_1's), then the section opened again.
    const int first = game.viewer().Section()->firstPictureNumber;
    // Without PLATE2 this one mark spreads to first + 1 and first + 2 and the item counts as
    // unlocked; with PLATE2 they stay unmarked and the item is partial.
    game.Reopen(c.section, {first});
    EXPECT_EQ(v.cgSeen.Test(first + 1), c.othersMarked);
    EXPECT_EQ(v.cgSeen.Test(first + 2), c.othersMarked);
    EXPECT_EQ(game.State(1), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, CgViewerGroup,
    testing::Values(GroupCase{"WithoutPlate2", "VIEW_1", ViewItemState::Unlocked, true},
                    GroupCase{"WithPlate2", "VIEW_3", ViewItemState::Partial, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CgViewer, HalfOfTheGallerySeenShowsFifty) {
    ViewerGame game("@viewer VIEW_4\n");
    ASSERT_TRUE(game.viewer().IsOpen());
    // 123 of the section's 246 pictures seen when it opens again.
    const int first = game.viewer().Section()->firstPictureNumber;
    std::vector<int> seen;
    for (int n = 0; n < 123; ++n)
        seen.push_back(first + n);
    game.Reopen("VIEW_4", seen);
    ASSERT_EQ(game.viewer().Completion(), 50);
    // Tens at 650 + 10, units at 650 + 20; nothing at 650.
    EXPECT_EQ(game.Pixel(665, 25)[0], 5 * 20 * 255 / 256);
    EXPECT_EQ(game.Pixel(675, 25)[0], 0);
    EXPECT_EQ(game.Pixel(655, 25)[0], 40);
}

TEST(CgViewer, AGalleryWhollySeenShowsOneHundred) {
    ViewerGame game("@viewer VIEW_6\n");
    // The argument is evaluated before Reopen() leaves the viewer, so the section is still there
    // to be read.
    game.Reopen("VIEW_6", {game.viewer().Section()->firstPictureNumber});
    ASSERT_EQ(game.viewer().Completion(), 100);
    EXPECT_EQ(game.Pixel(655, 25)[0], 1 * 20 * 255 / 256);
    EXPECT_EQ(game.Pixel(665, 25)[0], 0);
    EXPECT_EQ(game.Pixel(675, 25)[0], 0);
}

TEST(CgViewer, TheMusicPlayerPlaysStopsAndPlaysTheLastTrackAgain) {
    ViewerGame game("@viewer VIEW_5\n!V002=1\n");
    ASSERT_TRUE(game.viewer().IsOpen());
    EXPECT_EQ(game.game().S(5), 0) << "a music player starts silent";
    // S(5) holds the number of the playing track here, and item 2 plays track 2 although the page
    // lists nothing.
    game.Click(ItemAt(2));
    EXPECT_EQ(game.game().S(5), 2);
    game.Click(kPrev);
    EXPECT_EQ(game.game().S(5), 0);
    game.Click(kNext);
    EXPECT_EQ(game.game().S(5), 2) << "NEXT plays the last track again";
    game.Click(kExit);
    EXPECT_EQ(game.game().S(5), 0);
    EXPECT_FALSE(game.viewer().IsOpen());
    EXPECT_EQ(game.game().V(2), 1);
}

TEST(CgViewer, ATallPictureListedTwiceShowsItsBottomThenScrollsUpThenDown) {
    ViewerGame game("@viewer VIEW_1\n");
    // Item 2's two entries are pictures 3 and 4 of the list.
    game.Reopen("VIEW_1", {3, 4});
    ASSERT_EQ(game.State(2), ViewItemState::Unlocked);
    game.Click(ItemAt(2));
    ASSERT_TRUE(game.viewer().FullView());
    EXPECT_EQ(game.Pixel(400, 0)[0], 120) << "the bottom 600 rows first";
    EXPECT_EQ(game.Pixel(400, 599)[0], 239);
    game.Click({400, 300});
    EXPECT_EQ(game.Pixel(400, 0)[0], 0) << "scrolled up to the top";
    game.Click({400, 300});
    EXPECT_EQ(game.Pixel(400, 0)[0], 120) << "and down again";
    EXPECT_EQ(game.viewer().ScrollPhase(), 1);
    game.Click({400, 300}, MouseButton::Right);
    EXPECT_FALSE(game.viewer().FullView());
    EXPECT_EQ(game.Pixel(650, 300)[0], 40) << "the page is drawn again";
}

TEST(CgViewer, AWidePictureShowsItsRightEndThenScrollsLeftThenRight) {
    ViewerGame game("@viewer VIEW_7\n");
    const int first = game.viewer().Section()->firstPictureNumber;
    game.Reopen("VIEW_7", {first, first + 1});
    game.Click(ItemAt(1));
    ASSERT_TRUE(game.viewer().FullView());
    EXPECT_EQ(game.Pixel(0, 300)[0], 100) << "the right end first";
    game.Click({400, 300});
    EXPECT_EQ(game.Pixel(0, 300)[0], 0) << "scrolled to the left end";
    game.Click({400, 300});
    EXPECT_EQ(game.Pixel(0, 300)[0], 100) << "and back";
}

TEST(CgViewer, NextWrapsToTheFirstPageAndPrevToTheLast) {
    ViewerGame game("@viewer VIEW_1\n");
    game.Click(kNext);
    EXPECT_EQ(game.viewer().Page(), 1);
    game.Click(kNext);
    EXPECT_EQ(game.viewer().Page(), 0);
    game.Click(kPrev);
    EXPECT_EQ(game.viewer().Page(), 1);
}

TEST(CgViewer, PageAndMenuButtons) {
    ViewerGame game("@viewer VIEW_1\n");
    game.Click({60, 20});
    EXPECT_EQ(game.viewer().Page(), 0) << "P18 names a page the section does not have";
    game.Click({20, 20});
    EXPECT_EQ(game.viewer().Page(), 1);
    // The page is 1 at this moment, so the 0 checked below shows that changing section starts from
    // its first page.
    game.Click({750, 20});
    ASSERT_TRUE(game.viewer().Section());
    EXPECT_EQ(game.viewer().Section()->name, "VIEW_2");
    EXPECT_EQ(game.viewer().Page(), 0);
    game.Click({750, 20});
    EXPECT_EQ(game.viewer().Section()->name, "VIEW_2") << "a section's own button is off";
}

TEST(CgViewer, ASceneReplayEndedByVendReturnsToTheSamePageWithItsMusic) {
    ViewerGame game("!E005=1\n@viewer VIEW_2\n!V002=1\n");
    Engine& engine = game.engine();
    ASSERT_TRUE(game.viewer().IsOpen());
    EXPECT_EQ(game.game().S(3), 3) << "the section's music";
    game.Click(kNext);
    ASSERT_EQ(game.viewer().Page(), 1);
    ASSERT_EQ(game.State(1), ViewItemState::Unlocked);
    game.Click(ItemAt(1));
    game.game().RunFor(1000);
    EXPECT_EQ(game.game().V(1), 10) << "the scene ran from its label up to vend";
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::CgViewer);
    EXPECT_EQ(game.viewer().Page(), 1);
    // The scene's @music 1 asked for another track, so 3 here means the viewer has set its own
    // music again.
    EXPECT_EQ(game.game().S(3), 3) << "the section's music again";
    EXPECT_EQ(game.game().S(28), 0);
    EXPECT_EQ(game.game().V(2), 0) << "the story still waits for the viewer";
    game.Click(kExit);
    EXPECT_EQ(game.game().V(2), 1);
}

// Whether the main menu shows "回想モード終了".
bool EndOfReplayShown(const Engine& engine) {
    for (const PopupMenu::Item& item : engine.mainMenu.Items())
        if (item.id == static_cast<int>(MenuItem::N2)) return item.visible;
    // A menu without the item counts as not showing it.
    return false;
}

TEST(CgViewer, TheMenusEndOfReplayReturnsToTheViewer) {
    ViewerGame game("!E006=1\n@viewer VIEW_2\n");
    game.Click(ItemAt(1));
    Engine& engine = game.engine();
    // scene0 stops at its click wait, so the 500 ms in Click() cannot carry it to @vend.
    ASSERT_TRUE(engine.viewerMode.Replaying()) << "the scene waits for a click";
    EXPECT_TRUE(EndOfReplayShown(engine));
    engine.MenuItemClick(MenuItem::N2);
    EXPECT_FALSE(engine.viewerMode.Replaying());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::CgViewer);
    EXPECT_FALSE(EndOfReplayShown(engine));
}

TEST(CgViewer, TheReturnToTheTitleLeavesTheViewerAndItsReplay) {
    ViewerGame game("!E006=1\n@viewer VIEW_2\n");
    game.Click(ItemAt(1));
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.viewerMode.Replaying()) << "the scene waits for a click";
    EXPECT_EQ(game.game().V(1), 50);
    engine.ReturnToTitle();
    EXPECT_FALSE(game.viewer().IsOpen());
    EXPECT_FALSE(engine.viewerMode.Replaying());
    // Called with no replay left, it must not bring the viewer's screen mode back.
    engine.LeaveExtraMode();
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story) << "no replay to end";
}

TEST(CgViewer, ALockedSceneCannotBeReplayedAndAMissingSectionDoesNotOpen) {
    ViewerGame game("@viewer VIEW_2\n@viewer VIEW_9\n");
    ASSERT_TRUE(game.viewer().IsOpen());
    EXPECT_EQ(game.State(1), ViewItemState::Locked);
    game.Click(ItemAt(1));
    EXPECT_EQ(game.game().V(1), 0);
    // Leaving lets the script go on to its second command, which names a section absent from
    // ViewScript(); the 500 ms in Click() give it time to run.
    game.Click(kExit);
    EXPECT_FALSE(game.viewer().IsOpen());
    EXPECT_EQ(game.engine().state.pacing.screenMode, ScreenMode::Story);
    EXPECT_EQ(game.game().S(0), 1) << "the missing section changed nothing";
}

}  // namespace
}  // namespace varnok
