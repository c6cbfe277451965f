/*
 * Plays short scripts in a headless game and checks the choice screens, the yes/no question and
 * the banner by their pixels, by list state and by the V and S values the scripts leave. A usual
 * test starts the game, runs until the choices are shown, moves or clicks the mouse, then lets
 * time pass so that the branch can run. Branches set different values, so the variables tell which
 * one was taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/StateDump.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/format/AniCursor.hpp"
#include "support/ChoiceGame.hpp"

namespace varnok {
namespace {

using test::ChoiceGame;
using test::kButtonBlue;
using test::kButtonRed;

// Whether a pixel shows a button picture's colour: drawn through its full
// mask, each byte comes out as byte * 255 / 256.
bool Is(const std::uint8_t* pixel, const std::uint8_t (&colour)[3]) {
    // The product is cut, not rounded: 255 comes out as 254 and 200 as 199.
    for (int i = 0; i < 3; ++i)
        if (pixel[i] != colour[i] * 255 / 256) return false;
    return true;
}

// The result is used without a check, so the text must have a Shift-JIS form.
std::string Sjis(const char* utf8) {
    return *sjis::FromUtf8(utf8);
}

// Three routes; each branch sets V001, and the main flow after the block
// adds 10 into V002.
constexpr const char* kThreeRoutes =
    "@gra A_BG,4\n"
    "@select\n"
    "{東の道\n!V001=1\n"
    "{西の道\n!V001=2\n"
    "{北の道\n!V001=3\n"
    "}\n"
    "!V002=V001+10\n";

TEST(Choices, ThreeChoicesStandAt159And209And259AndAClickTakesTheSecond) {
    ChoiceGame game(kThreeRoutes);
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    Engine& engine = game.engine();
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::Select);
    const ChoiceList& list = engine.choices.List();
    EXPECT_EQ(list.count, 3);
    // Buttons are 50 high and the block is centred on 234: three of them make 150, and 234 - 75 =
    // 159.
    EXPECT_EQ(list.listTop, 159);
    EXPECT_EQ(list.listLeft, 150);
    // Samples the first and last pixel row of each button, such as 159 and 208, so a gap or a
    // shift of one row shows.
    for (const int top : {159, 209, 259}) {
        EXPECT_TRUE(Is(game.Pixel(160, top), kButtonBlue)) << top;
        EXPECT_TRUE(Is(game.Pixel(160, top + 49), kButtonBlue)) << top;
    }
    EXPECT_FALSE(Is(game.Pixel(160, 158), kButtonBlue));

    // 215 falls in the second button, 209 to 258. The highlighted row counts from 1, and 0 means
    // none.
    game.Move(400, 215);
    EXPECT_EQ(list.highlighted, 2);
    EXPECT_TRUE(Is(game.Pixel(160, 215), kButtonRed));
    EXPECT_TRUE(Is(game.Pixel(160, 165), kButtonBlue));
    // The engine keeps its screen apart from the display. The button is red on the display but
    // still blue on the screen, at three bytes a pixel.
    EXPECT_TRUE(Is(engine.scene.screen.Row(215) + 160 * 3, kButtonBlue))
        << "the highlight reaches the display only";
    EXPECT_EQ(game.game().V(1), 0);

    game.Click(400, 215);
    game.game().RunFor(1000);
    EXPECT_FALSE(engine.choices.Shown());
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::None);
    EXPECT_EQ(game.game().V(1), 2);
    // The branch leaves 2 in V001 and the line after the block adds 10; the third branch is not
    // entered on the way.
    EXPECT_EQ(game.game().V(2), 12) << "the main flow goes on after the block";
    EXPECT_FALSE(Is(game.Pixel(160, 215), kButtonBlue)) << "the buttons are gone";
}

// The button pictures are read when buttons are first drawn: a damaged one
// is still warned of, once however many choice screens follow, and the
// choices work without it.
TEST(Choices, ADamagedButtonPictureIsWarnedOfOnceAndTheChoicesStillWork) {
    ChoiceGame game(std::string(kThreeRoutes) + "@select\n{もう一度\n!V003=1\n}\n");
    // Half of the packed bytes are dropped, so the archive entry is found but its picture cannot
    // be read whole.
    auto cut = test::LiteralPackedPicture(test::SolidPicture(500, 100, 1, 2, 3));
    cut.resize(cut.size() / 2);
    // Done before Start so that the game meets the damaged archive. The background goes in again
    // whole, since the script still draws it.
    test::WriteMediaArchive(
        game.game().folder / "vk_gra.vnk",
        {{"A_BG", test::LiteralPackedPicture(test::SolidPicture(800, 600, 90, 90, 90))},
         {"sys_sw", cut}});
    // Counts only messages with both parts, so a warning about another picture does not change the
    // result.
    const auto warnings = [&] {
        const auto& messages = game.game().diagnostics.messages;
        return std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
            return m.find("picture SYS_SW in") != std::string::npos &&
                   m.find("is damaged") != std::string::npos;
        });
    };
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    EXPECT_EQ(warnings(), 1);
    game.Click(400, 215);
    game.game().RunFor(1000);
    EXPECT_EQ(game.game().V(1), 2);
    ASSERT_TRUE(game.RunUntilShown());
    // The second block has one row and stands lower, so the click is placed from the list's own
    // top.
    game.Click(400, game.engine().choices.List().listTop + 10);
    game.game().RunFor(1000);
    EXPECT_EQ(game.game().V(3), 1);
    EXPECT_EQ(warnings(), 1);
}

TEST(Choices, AFalseConditionTakesNoRowAndTheNextChoiceMovesUp) {
    ChoiceGame game("@select\n{(V005==1)東の道\n!V001=1\n{西の道\n!V001=2\n{北の道\n!V001=3\n}\n");
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    const ChoiceList& list = game.engine().choices.List();
    ASSERT_EQ(list.count, 2);
    // Two rows make 100, so the top is 234 - 50 = 184. The rows close up, but the click on the
    // first one still runs its own branch and sets 2.
    EXPECT_EQ(list.listTop, 184);
    EXPECT_EQ(sjis::ToUtf8(list.texts[0].View()), "西の道");
    game.Click(400, 200);
    game.game().RunFor(1000);
    EXPECT_EQ(game.game().V(1), 2);
}

TEST(Choices, TheHighlightHoldsOnlyBetween196And603InX) {
    ChoiceGame game(kThreeRoutes);
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    const ChoiceList& list = game.engine().choices.List();
    // Pairs on both sides of each limit: 195 and 604 are out, 196 and 603 are in. At 170 the
    // pointer is on the button picture but outside the range that highlights.
    const struct {
        int x, expected;
    } cases[] = {{400, 2}, {170, 0}, {195, 0}, {196, 2}, {603, 2}, {604, 0}, {640, 0}};
    for (const auto& c : cases) {
        game.Move(c.x, 215);
        EXPECT_EQ(list.highlighted, c.expected) << "x " << c.x;
    }
    EXPECT_TRUE(Is(game.Pixel(170, 215), kButtonBlue)) << "the button itself is wider";
    // Off every row, a click takes nothing.
    game.Click(640, 215);
    game.game().RunFor(500);
    EXPECT_TRUE(game.engine().choices.Shown());
    EXPECT_EQ(game.game().V(1), 0);
}

TEST(Choices, UpAndDownMoveTheHighlightByRows) {
    ChoiceGame game("@select\n{一\n{二\n{三\n{四\n{五\n}\n");
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    ChoiceScreen& choices = game.engine().choices;
    const ChoiceList& list = choices.List();
    // KeyDown returns true when the choice screen has used the key, which keeps it from the rest
    // of the game.
    EXPECT_TRUE(choices.KeyDown(Key::Up));
    EXPECT_EQ(list.highlighted, 1) << "Up with none highlighted goes to the first";
    choices.KeyDown(Key::Up);
    EXPECT_EQ(list.highlighted, 1);
    // Row 4 starts three buttons below the top; the added 10 puts the pointer inside it. The keys
    // then go on from the row the mouse chose.
    game.Move(400, list.listTop + 50 * 3 + 10);
    ASSERT_EQ(list.highlighted, 4);
    choices.KeyDown(Key::Down);
    EXPECT_EQ(list.highlighted, 5);
    EXPECT_TRUE(Is(game.Pixel(160, list.listTop + 50 * 4 + 10), kButtonRed));
    // Row 5 is the last, and Down stays there and does not wrap to the first.
    choices.KeyDown(Key::Down);
    EXPECT_EQ(list.highlighted, 5);
    EXPECT_TRUE(choices.KeyDown(Key::Tab)) << "other keys do nothing while the list is shown";
    EXPECT_EQ(list.highlighted, 5);
}

TEST(Choices, FullScreenTextButtonsStandOnTheTextRows) {
    ChoiceGame game("@mode 1\n@select\n{一\n!V001=1\n{二\n!V001=2\n}\n");
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    Engine& engine = game.engine();
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::FullScreenSelect);
    const ChoiceList& list = engine.choices.List();
    // TX2_OFS_Y 40, TX2_PITCH_Y 30, from row 0; the button is 300 x 30.
    EXPECT_EQ(list.rectangles[0].x, 250);
    // Row i, from 0, starts at 40 + 30 * i, which gives 40 and 70.
    EXPECT_EQ(list.rectangles[0].y, 40);
    EXPECT_EQ(list.rectangles[1].y, 70);
    EXPECT_EQ(list.rectangles[1].height, 30);
    game.Move(300, 80);
    EXPECT_EQ(list.highlighted, 2);
    // 250 is the left edge itself, so it is outside although the height fits.
    game.Move(250, 80);
    EXPECT_EQ(list.highlighted, 0) << "the rectangle must hold the point strictly";
    game.Click(300, 50);
    game.game().RunFor(500);
    EXPECT_EQ(game.game().V(1), 1);
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::None);
}

TEST(Choices, RecordedChoicesAreReplayedThenThePlayerChoosesAndRecordingResumes) {
    ChoiceGame game(
        "!S151=2;S152=2;S153=0\n"
        "@select\n{一\n!V001=1\n{二\n!V001=2\n}\n"
        "@select\n{一\n!V002=1\n{二\n!V002=2\n}\n"
        "@select\n{一\n!V003=1\n{二\n!V003=2\n{三\n!V003=3\n}\n");
    // Slots count from 0 and hold rows counted from 1: row 2 for the first choice, row 1 for the
    // second. The script starts with S151 at 2, two choices recorded in S152 and none replayed in
    // S153.
    game.engine().choices.record[0] = 2;
    game.engine().choices.record[1] = 1;
    game.game().Start();
    game.game().RunFor(5000);
    EXPECT_EQ(game.game().V(1), 2);
    EXPECT_EQ(game.game().V(2), 1);
    ASSERT_TRUE(game.engine().choices.Shown()) << "the third choice waits for the player";
    // With both records used, S151 goes from 2 to 1 and the third choice is left to the player.
    EXPECT_EQ(game.game().S(151), 1);
    EXPECT_EQ(game.game().S(152), 3) << "the last replayed choice is recorded again";
    EXPECT_EQ(game.game().S(153), 2);
    // The top is 234 - 75 = 159, and 110 further down is 269, inside the third button at 259 to
    // 308.
    game.Click(400, 234 - 75 + 110);
    game.game().RunFor(1000);
    EXPECT_EQ(game.game().V(3), 3);
    EXPECT_EQ(game.game().S(152), 4);
    // The player's choice lands in slot 3, not 2, because the last replayed one was written again
    // into slot 2 and moved S152 on to 3.
    EXPECT_EQ(game.engine().choices.record[3], 3);
}

// One area of each kind: a plain rectangle, a "*" rectangle with its x values reversed, and a
// colour with cursor 2. The block after TOWN must not add to its three areas.
constexpr const char* kTownMap =
    ";town map\n"
    ":TOWN\n"
    "3\n"
    "港,100,250,300,290\n"
    "*灯台,500,300,400,400\n"
    "$F00,2\n"
    ":other\n"
    "1\n"
    "x,0,0,10,10\n";

TEST(Choices, AClickMapAreaIsTakenByAClickOrByItselfAfterItsTicks) {
    // The script asks for "town" while the map says TOWN, so case does not matter. The first area
    // has no text, the second is taken by itself, and the third is out while V009 is 0.
    const std::string script =
        "@partsload P_MAP\n"
        "@clickmap town\n"
        "{\n!V001=1\n"
        "{@3\n!V001=2\n"
        "{(V009==1)\n!V001=3\n"
        "}\n"
        "!V002=V001+10\n";
    {
        ChoiceGame game(script, kTownMap);
        game.game().Start();
        ASSERT_TRUE(game.RunUntilShown());
        Engine& engine = game.engine();
        const ChoiceList& list = engine.choices.List();
        EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::ClickMap);
        ASSERT_EQ(list.count, 3);
        EXPECT_EQ(sjis::ToUtf8(list.texts[0].View()), "港") << "an empty text keeps the label";
        EXPECT_EQ(list.areas[1].left, 400) << "left and right are put in order";
        // The area with the "@3" mark, counted from 1.
        EXPECT_EQ(list.pendingChoice, 2);
        game.Move(150, 270);
        EXPECT_EQ(list.highlighted, 1);
        // 250 is the top edge of the first area, so it is already outside.
        game.Move(150, 250);
        EXPECT_EQ(list.highlighted, 0) << "the edges do not belong to the area";
        game.Move(150, 150);
        EXPECT_EQ(list.highlighted, 0) << "a false condition takes the colour area out";
        game.Move(450, 350);
        EXPECT_EQ(list.highlighted, 2);
        EXPECT_EQ(game.Pixel(450, 350)[2], 0) << "a \"*\" area shows its part of the sheet";
        game.Click(150, 270);
        game.game().RunFor(200);
        EXPECT_FALSE(engine.choices.Shown());
        EXPECT_EQ(game.game().V(1), 1);
        EXPECT_EQ(game.game().V(2), 11);
    }
    {
        ChoiceGame game(script, kTownMap);
        game.game().Start();
        ASSERT_TRUE(game.RunUntilShown());
        Engine& engine = game.engine();
        const std::uint32_t shownAt = engine.shell.tickCounter;
        // Small steps let the tick count be read just as the choice is taken; the limit of 100
        // keeps the loop from running on if it never is.
        while (engine.choices.Shown() && engine.shell.tickCounter - shownAt < 100)
            game.game().RunFor(5);
        // The mark "@3" comes to 60 ticks, 20 for each unit.
        EXPECT_EQ(engine.shell.tickCounter - shownAt, 60u);
        game.game().RunFor(200);
        EXPECT_EQ(game.game().V(1), 2);
        EXPECT_EQ(game.game().V(2), 12);
    }
}

TEST(Choices, AColourAreaFollowsThePartsSheetAndTheRightButtonTakesIt) {
    ChoiceGame game("@partsload P_MAP\n@clickmap TOWN\n{\n{\n{\n!V001=3\n}\n", kTownMap);
    // The area's cursor 2 is the second animated cursor file.
    AniCursor cursor;
    // A 2 x 2 frame at four bytes a pixel takes 16 bytes.
    cursor.frames.push_back({2, 2, 0, 0, std::vector<std::uint8_t>(16, 255)});
    cursor.sequence.push_back({0, 6, 100});
    // The folder must exist before the cursor file can be written into it, and both come before
    // Start so that the game finds them.
    std::filesystem::create_directories(game.game().folder / "icon");
    WriteFileAtomically(game.game().folder / "icon" / "MSCUR02.ani",
                        *EncodeAniCursor(cursor, nullptr));
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    const ChoiceList& list = game.engine().choices.List();
    game.Move(150, 270);
    EXPECT_EQ(list.highlighted, 1);
    game.Move(150, 105);
    EXPECT_EQ(list.highlighted, 3);
    // The list keeps the map's cursor 2 as 31, while the cursor set reports it as 2. Leaving the
    // area puts both back to 0.
    EXPECT_EQ(list.cursor, 2 + 29);
    EXPECT_EQ(game.engine().cursors.Selected(), 2) << "the second animated cursor";
    game.Move(50, 50);
    EXPECT_EQ(list.highlighted, 0);
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(game.engine().cursors.Selected(), 0);
    game.Move(150, 105);
    game.Click(150, 105, MouseButton::Right);
    game.game().RunFor(200);
    EXPECT_EQ(game.game().V(1), 3);
}

TEST(Choices, NothingToChooseGoesOnAfterTheBlock) {
    // Two ways to have no choice: V001 is 0, so the only row is out, and no map named "nowhere"
    // was given. V002 and V004 stay 0 because the branches are skipped, while V003 and V005 show
    // the script going on.
    ChoiceGame game(
        "@select\n{(V001==5)一\n!V002=1\n}\n!V003=1\n"
        "@clickmap nowhere\n{\n!V004=1\n}\n!V005=1\n");
    game.game().Start();
    game.game().RunFor(1000);
    EXPECT_FALSE(game.engine().choices.Shown());
    EXPECT_EQ(game.game().V(2), 0);
    EXPECT_EQ(game.game().V(3), 1);
    EXPECT_EQ(game.game().V(4), 0);
    EXPECT_EQ(game.game().V(5), 1);
    EXPECT_GE(game.game().diagnostics.messages.size(), 2u);
}

TEST(Choices, TheStateDumpShowsTheChoicesAndTheQuestion) {
    ChoiceGame game(kThreeRoutes);
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    game.Move(400, 215);
    const std::string dump = StateDumpJson(game.engine());
    EXPECT_NE(dump.find("\"choices\": {\"shown\": true, \"texts\": [\"東の道\", \"西の道\", "
                        "\"北の道\"], \"highlighted\": 2"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"inputOwner\": \"choices\""), std::string::npos);
    // Asked over the open choices, the question takes the input from them, and its answer starts
    // as "no".
    game.engine().AskYesNo(kReturnToTitleQuestion, QuestionKind::ReturnToTitle);
    const std::string asked = StateDumpJson(game.engine());
    EXPECT_NE(asked.find("\"question\": {\"shown\": true, \"text\": \"タイトルへ戻りますか？\", "
                         "\"answer\": \"no\"}"),
              std::string::npos)
        << asked;
    EXPECT_NE(asked.find("\"inputOwner\": \"question\""), std::string::npos);
}

TEST(Questions, TheRightButtonOnYesCancelsAndTheLeftOneReturnsToTheTitle) {
    ChoiceGame game("@gra A_BG,4\n!V001=1\n\\\n!V001=2\n\\\n");
    game.game().Start();
    game.game().RunFor(500);
    Engine& engine = game.engine();
    // The picture before the question, to compare with once the band is gone.
    const Surface before = engine.display.Visible();
    engine.AskYesNo(kReturnToTitleQuestion, QuestionKind::ReturnToTitle);
    EXPECT_EQ(engine.shell.systemMenuMode, 3);
    EXPECT_FALSE(engine.availability.toolbar) << "the toolbar is locked meanwhile";
    // The background is plain grey 90, so another value in row 200 means the band is drawn.
    EXPECT_NE(engine.display.Visible().Row(200)[0], 90) << "the band is darkened";
    game.Move(320, 200);
    EXPECT_TRUE(engine.question.YesHighlighted());
    // The pointer is on Yes, yet the right button cancels: the script stays "main" and the menu
    // mode returns from 3 to 0.
    game.Click(320, 200, MouseButton::Right);
    EXPECT_FALSE(engine.question.Shown());
    EXPECT_EQ(engine.shell.systemMenuMode, 0);
    EXPECT_TRUE(engine.availability.toolbar);
    EXPECT_EQ(sjis::ToUtf8(engine.state.script.currentName.View()), "main");
    EXPECT_TRUE(std::equal(before.Bytes().begin(), before.Bytes().end(),
                           engine.display.Visible().Bytes().begin()))
        << "the band is put back";
    EXPECT_EQ(game.game().V(1), 1) << "the click was the question's only";

    // "いいえ" answers nothing either; "はい" goes back to the title.
    engine.AskYesNo(kReturnToTitleQuestion, QuestionKind::ReturnToTitle);
    game.Click(400, 200);
    EXPECT_EQ(sjis::ToUtf8(engine.state.script.currentName.View()), "main");
    engine.AskYesNo(kReturnToTitleQuestion, QuestionKind::ReturnToTitle);
    game.Move(310, 210);
    game.Click(310, 210);
    game.game().RunFor(300);
    EXPECT_EQ(sjis::ToUtf8(engine.state.script.currentName.View()), "STITLE");
    // This script does not touch V010, so the 7 shows that the title script has run.
    EXPECT_EQ(game.game().V(10), 7);
    EXPECT_EQ(game.game().S(151), 1);
}

TEST(Questions, TheClickThatS056Marks56ReturnsToTheTitle) {
    ChoiceGame game("!S056=56\n!V001=1\n\\\n!V001=2\n\\\n");
    game.game().Start();
    game.game().RunFor(500);
    // The right click goes first because it must leave the mark in place; the left one then uses
    // it up and S056 falls back to 0.
    game.Click(400, 300, MouseButton::Right);
    EXPECT_EQ(game.game().S(56), 56) << "the right button is an ordinary click";
    game.Click(400, 300);
    game.game().RunFor(300);
    EXPECT_EQ(game.game().S(56), 0);
    EXPECT_EQ(sjis::ToUtf8(game.engine().state.script.currentName.View()), "STITLE");
    EXPECT_EQ(game.game().V(10), 7);
}

TEST(Questions, ReturningToTheTitleFromAChoiceDropsIt) {
    ChoiceGame game(kThreeRoutes);
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    Engine& engine = game.engine();
    engine.AskYesNo(kReturnToTitleQuestion, QuestionKind::ReturnToTitle);
    game.Move(320, 200);
    // Two seconds with the pointer on Yes: hovering alone must not answer, nor may time passing
    // end the question.
    game.game().RunFor(2000);
    EXPECT_TRUE(engine.question.Shown()) << "the choice's tick waits while the question shows";
    game.Click(320, 200);
    game.game().RunFor(300);
    EXPECT_FALSE(engine.choices.Shown());
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::None);
    EXPECT_EQ(game.game().V(10), 7);
    // Still 0, so the click on Yes did not also take the choice lying under it.
    EXPECT_EQ(game.game().V(1), 0);
}

TEST(Banners, TheBannerFadesInAndOutAndLeavesTheDisplayAsItWas) {
    ChoiceGame game("@gra A_BG,4\n\\\n");
    game.game().Start();
    game.game().RunFor(500);
    Engine& engine = game.engine();
    const Surface before = engine.display.Visible();
    std::vector<int> blues;
    // Takes the blue byte at the left edge of row 240, inside the banner, at each picture
    // presented, so the whole fade is recorded.
    game.game().platform().onPresent = [&](const Surface& shown) {
        blues.push_back(shown.Row(214 + 26)[0]);
    };
    const std::uint64_t start = game.game().platform().NowMs();
    engine.ShowBanner(Sjis("セーブしました"), 1000);
    // The hook writes to a local list, so it is removed before later pictures can reach it.
    game.game().platform().onPresent = nullptr;
    // ShowBanner returns only when the banner is over: 1000 ms of standing plus two fades of 15
    // steps at 20 ms, 1600 ms together.
    EXPECT_GE(game.game().platform().NowMs() - start, 1000u + 2 * 15 * 20);
    ASSERT_FALSE(blues.empty());
    // Grey 90 tinted toward blue 128 with weight 160: (128 * 160 + 90 * 96) >> 8.
    EXPECT_EQ(*std::max_element(blues.begin(), blues.end()), (128 * 160 + 90 * 96) >> 8);
    EXPECT_TRUE(std::equal(before.Bytes().begin(), before.Bytes().end(),
                           engine.display.Visible().Bytes().begin()));
    EXPECT_FALSE(engine.shell.interfaceLocked);
}

TEST(Choices, ASaveMadeWhileTheyAreShownShowsThemAgainAfterLoading) {
    test::ChoiceGame game(kThreeRoutes);
    game.game().Start();
    ASSERT_TRUE(game.RunUntilShown());
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.saves.SaveSlot(7, true));
    // The player goes on and takes the first road.
    game.Click(400, 165);
    // Time must pass for the branch to run, so that V001 is 1 and the load has something to undo.
    game.game().RunFor(1000);
    ASSERT_FALSE(engine.choices.Shown());
    ASSERT_EQ(game.game().V(1), 1);
    // The load puts the game back at the choice: the same three rows.
    ASSERT_TRUE(engine.saves.LoadSlot(7, true));
    // The list is not expected at once after loading; the game has to run until it shows again.
    ASSERT_TRUE(game.RunUntilShown());
    EXPECT_EQ(engine.choices.List().count, 3);
    EXPECT_EQ(engine.choices.List().listTop, 159);
    EXPECT_EQ(game.game().V(1), 0);
    // A different row from the one taken before the load, so the 2 can come only from the choice
    // made now.
    game.Click(400, 215);
    game.game().RunFor(1000);
    EXPECT_EQ(game.game().V(1), 2);
}

}  // namespace
}  // namespace varnok
