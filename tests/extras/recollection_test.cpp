/*
 * Drives a running game with mouse events and checks the screen that the kaisou command opens:
 * marking scenes as seen, filling slots by dragging, playing a slot's scenes in order, previewing
 * and naming. RecollectionGame writes the scripts, pictures and music track, starts the game and
 * turns cell and row points into input; the tests then read the engine's state back. Script
 * variables carry the evidence: V010 to V012 count the runs of the replay scripts, and the default
 * main script sets V002 once the screen has let it go on. Two cases work on a slot or a dialog
 * directly, without input.
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "extras/RecollectionSlots.hpp"
#include "support/SoundFixtures.hpp"
#include "support/TestGame.hpp"
#include "ui/SlotNameDialog.hpp"

namespace varnok {
namespace {

// Entries: 0 ":PAGE1", 1 "*GROUP A", 2 FIRST, 3 SECOND, 4 THIRD, 5 "*",
// 6 FOURTH, 7 ":PAGE2", 8 OTHER, 9 ":EXTRA", 10 BONUS, 11 ":END".
// Page 1 lays out: the heading on row 0, FIRST to THIRD on row 1 (cells 3 to
// 5), the empty heading on row 2, FOURTH at cell 9.
constexpr const char* kFlashback =
    ":SETTING\nPAGE1,PAGE2\nEXTRA\n:PAGE1\n*Group A\nFirst,scene1\nSecond,scene2\n"
    "Third,scene3\n*\nFourth,scene4\n:PAGE2\nOther,scene5\n:EXTRA\nBonus,scene6\n:END\n";

// Cells run three to a row, 166 pixels apart across and 15 down; the last terms move the point
// inside the cell. Cell 5 is column 2 of row 1: x = 25 + 332 + 10 = 367, y = 155 + 15 + 5 = 175.
Point CellPoint(int cell) {
    return {25 + 166 * (cell % 3) + 10, 155 + 15 * (cell / 3) + 5};
}
constexpr Point kExitButton{740, 10}, kPlayButton{740, 550}, kClearButton{600, 560},
    kNameButton{650, 60};
// Lies in neither the scene cells nor the slot's rows, so an entry dropped here leaves the slot.
constexpr Point kOutside{300, 590};
// Rows of the current slot's list, 14 pixels apart. Tests use a row past the last entry, such as 5
// or 10, to append: the drop then falls below what the slot holds.
Point SlotRow(int row) {
    return {620, 160 + 14 * row + 5};
}
// Slot buttons stand five to a line, with s counted from 0. Button 3 is at (420 + 108 + 10, 30) =
// (538, 30); button 5 would start the second line.
Point SlotButton(int s) {
    return {420 + 36 * (s % 5) + 10, 20 + 40 * (s / 5) + 10};
}

// Owns a game that has been started and, with the default main script, stands in the open screen.
// Input goes through the platform's mouse events, so the tests cover the way from the pointer to
// the slot data as well.
class RecollectionGame {
  public:
    // The list names scenes as scene1 to scene6, while a replay runs a script named k_ plus the
    // upper-case name. k_SCENE1 has no text and runs straight to its vend; k_SCENE2 and k_SCENE3
    // stop at a line of text until a click, which lets a test look at the state in the middle of a
    // replay. Any main script passed in must reach kaisou itself if the test needs the screen.
    explicit RecollectionGame(const std::string& main = "@kaisou\n!V002=1\n") {
        game_ = std::make_unique<test::TestGame>(
            std::initializer_list<std::pair<std::string, std::string>>{
                {"main", main},
                {"STITLE", ";\n"},
                {"sys_flashbak", kFlashback},
                {"scene1", "@gra A_ONE\n@grb A_TWO\n@spr B_ONE\n!V001=1\n"},
                {"scene2", "!V001=2\n"},
                {"k_SCENE1", "!V010=V010+1\n@vend\n"},
                {"k_SCENE2", "!V011=V011+1\nまだ\n\\\n@vend\n"},
                {"k_SCENE3", "!V012=V012+1\nまだ\n\\\n@vend\n"}});
        // The plain colours differ in their first byte (40, 90, 200, 0), so a single pixel tells
        // which picture is showing.
        test::WriteMediaArchive(
            game_->folder / "vk_gra.vnk",
            {{"ss_kaiso", test::LiteralPackedPicture(test::SolidPicture(800, 600, 40, 40, 40))},
             {"ss_kaiso2", test::LiteralPackedPicture(test::SolidPicture(800, 600, 90, 90, 90))},
             {"A_ONE", test::LiteralPackedPicture(test::SolidPicture(800, 600, 200, 0, 0))},
             {"A_TWO", test::LiteralPackedPicture(test::SolidPicture(800, 600, 0, 200, 0))}});
        // Track 1, which the return to the screen plays.
        test::WriteMediaArchive(game_->folder / "vk_bgm.vnk",
                                {{"M01", test::DeltaTrack(1, 1000, 1, test::Bytes(6000, 1))}});
        game_->platform().audioOutput = true;
        game_->Start();
        // Gives the main script time to reach kaisou before a test sends input.
        game_->RunFor(300);
    }
    test::TestGame& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    Recollection& screen() { return engine().recollection; }
    // Sets the bits of page 1's first heading and of the six scenes, by entry number; the page
    // lines and the empty heading stay unset. The bits are written straight into the variables
    // while the screen is already open, so it has to be drawn again before cells are used.
    void SeeAll() {
        for (int n : {1, 2, 3, 4, 6, 8, 10})
            engine().state.variables.recollectionUnlocked.Set(n);
        screen().Draw();
    }
    void Move(Point at) { Send(InputEvent::Kind::MouseMove, at, MouseButton::Left); }
    // Moves the pointer first, so that the press arrives at a place the game already knows.
    // Nothing is released: a test that needs the release calls Up, and the right-click tests leave
    // it out.
    void Down(Point at, MouseButton button = MouseButton::Left) {
        Send(InputEvent::Kind::MouseMove, at, MouseButton::Left);
        Send(InputEvent::Kind::MouseDown, at, button);
    }
    void Up(Point at) { Send(InputEvent::Kind::MouseUp, at, MouseButton::Left); }
    // Runs the game for 400 ms afterwards, enough for a replay without waits to finish before the
    // next check.
    void Click(Point at) {
        Down(at);
        Up(at);
        game_->RunFor(400);
    }
    // Drags from one point to another and lets go there.
    void Drag(Point from, Point to) {
        Down(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Up(to);
        game_->RunFor(400);
    }
    // Returns the current slot's scenes as entry numbers of the list, not as cell numbers:
    // dragging cell 3 in gives entry 2, and cell 9 gives entry 6. Scenes past the slot's count are
    // left off.
    std::vector<int> Entries() {
        const RecollectionSlot& slot = screen().Slot(screen().CurrentSlot());
        std::vector<int> entries;
        for (int i = 0; i < SlotEntryCount(slot); ++i)
            entries.push_back(slot.scenes[static_cast<std::size_t>(i)]);
        return entries;
    }
    // The item must be in the main menu, since the result of Find is used directly.
    bool MenuVisible(MenuItem item) {
        return engine().mainMenu.Find(static_cast<int>(item))->visible;
    }

  private:
    void Send(InputEvent::Kind kind, Point at, MouseButton button) {
        game_->SendMouse(kind, at.x, at.y, button);
    }
    std::unique_ptr<test::TestGame> game_;
};

// Calling a listed script from the story is enough to mark it. THIRD also marks entry 1, the
// nearest heading above it; the heading above FOURTH is empty, so entry 5 stays clear.
TEST(Recollection, EnteringAListedScriptMarksItsSceneAndItsGroupHeading) {
    RecollectionGame game("@call scene3\n@call scene4\n@kaisou\n");
    const auto& seen = game.engine().state.variables.recollectionUnlocked;
    EXPECT_TRUE(seen.Test(4)) << "THIRD";
    EXPECT_TRUE(seen.Test(1)) << "its heading";
    EXPECT_TRUE(seen.Test(6)) << "FOURTH";
    EXPECT_FALSE(seen.Test(5)) << "the empty heading is passed over";
    EXPECT_FALSE(seen.Test(2));
    EXPECT_FALSE(seen.Test(3));
    // The screen lists what was seen: a drag from THIRD's cell works, one
    // from FIRST's empty cell does nothing.
    ASSERT_TRUE(game.screen().IsOpen());
    EXPECT_EQ(game.engine().state.pacing.screenMode, ScreenMode::Recollection);
    // FIRST was never entered, so its cell has nothing to pick up and the slot must stay empty.
    game.Drag(CellPoint(3), SlotRow(0));
    EXPECT_TRUE(game.Entries().empty());
    game.Drag(CellPoint(5), SlotRow(0));
    EXPECT_EQ(game.Entries(), std::vector<int>({4}));
    // The dump has to agree with the direct checks above: the same slot entry, the same three
    // marks, and the input going to this screen.
    const std::string dump = StateDumpJson(game.engine());
    EXPECT_NE(dump.find("\"recollection\": {\"open\": true, \"chapter\": 0, \"page\": 0, "
                        "\"pages\": 2, \"slot\": 0, \"slotName\": \"Record Slot 1\", "
                        "\"entries\": [4]"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"seen\": [1,4,6]"), std::string::npos);
    EXPECT_NE(dump.find("\"inputOwner\": \"recollection\""), std::string::npos);
}

TEST(Recollection, AThreeScenePlaylistPlaysInOrderAndReturnsToTheSameSlot) {
    RecollectionGame game;
    game.SeeAll();
    // Uses a slot other than the first, so that coming back to slot 3 after the replay differs
    // from falling back to slot 0.
    game.Click(SlotButton(3));
    ASSERT_EQ(game.screen().CurrentSlot(), 3);
    // Row 5 lies below the entries each time, so the three drops append in the order they are
    // made.
    for (int cell : {3, 4, 5})
        game.Drag(CellPoint(cell), SlotRow(5));
    ASSERT_EQ(game.Entries(), std::vector<int>({2, 3, 4}));
    game.Click(kPlayButton);
    Engine& engine = game.engine();
    // Scene 1 runs to its vend at once; scene 2 waits for a click.
    EXPECT_EQ(game.game().V(10), 1);
    EXPECT_EQ(game.game().V(11), 1);
    // The index counts from 0, so 1 means that the second scene is running.
    EXPECT_TRUE(engine.recollectionMode.Replaying());
    EXPECT_EQ(engine.recollectionMode.PlaylistIndex(), 1);
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story);
    EXPECT_EQ(engine.state.script.currentName.View(), "k_SCENE2");
    // N1 is shown while another scene follows in the playlist and N2 during the whole replay;
    // after the return to the screen both are hidden.
    EXPECT_TRUE(game.MenuVisible(MenuItem::N1));
    EXPECT_TRUE(game.MenuVisible(MenuItem::N2));
    // Quick saving is off while a scene replays and must be back on after the return, which is
    // checked further down.
    EXPECT_FALSE(engine.availability.quickSaveItem);
    // Goes past the line k_SCENE2 waits on; it reaches its vend and the third scene starts.
    game.game().Click();
    game.game().RunFor(500);
    EXPECT_EQ(game.game().V(12), 1) << "the third scene";
    EXPECT_FALSE(game.MenuVisible(MenuItem::N1)) << "no scene follows the last";
    EXPECT_TRUE(game.MenuVisible(MenuItem::N2));
    game.game().Click();
    game.game().RunFor(500);
    EXPECT_FALSE(engine.recollectionMode.Replaying());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Recollection);
    EXPECT_EQ(game.screen().CurrentSlot(), 3);
    EXPECT_FALSE(game.MenuVisible(MenuItem::N1));
    EXPECT_FALSE(game.MenuVisible(MenuItem::N2));
    EXPECT_TRUE(engine.availability.quickSaveItem);
    EXPECT_EQ(game.game().S(3), 1) << "music track 1";
    // The main script is still held at kaisou: the replay ran in between without letting it move
    // on.
    EXPECT_EQ(game.game().V(2), 0) << "the story still waits for the screen";
    game.Click(kExitButton);
    EXPECT_FALSE(game.screen().IsOpen());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story);
    EXPECT_EQ(game.game().V(2), 1) << "the script goes on after kaisou";
}

// Uses the two scenes that wait for a click, so each one is still running when the menu item is
// chosen. The counters then show the order: the second scene makes V012 1, and the third, a repeat
// of the first, makes V011 2.
TEST(Recollection, SceneSkipStartsTheNextSceneOrReturnsAndTheEndEntryReturnsAtOnce) {
    RecollectionGame game;
    game.SeeAll();
    for (int cell : {4, 5, 4})
        game.Drag(CellPoint(cell), SlotRow(5));
    ASSERT_EQ(game.Entries(), std::vector<int>({3, 4, 3}));
    Engine& engine = game.engine();
    game.Click(kPlayButton);
    ASSERT_EQ(engine.recollectionMode.PlaylistIndex(), 0);
    engine.MenuItemClick(MenuItem::N1);  // "シーンスキップ" in the second scene's place
    game.game().RunFor(300);
    EXPECT_EQ(engine.recollectionMode.PlaylistIndex(), 1);
    EXPECT_EQ(game.game().V(12), 1);
    engine.MenuItemClick(MenuItem::N1);
    game.game().RunFor(300);
    EXPECT_EQ(engine.recollectionMode.PlaylistIndex(), 2);
    EXPECT_EQ(game.game().V(11), 2);
    engine.MenuItemClick(MenuItem::N1);  // during the last: back to the screen
    game.game().RunFor(300);
    EXPECT_FALSE(engine.recollectionMode.Replaying());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Recollection);

    // Plays the same slot again and leaves it during its first scene. Had the playlist gone on,
    // k_SCENE3 would have raised V012 from 1 to 2.
    game.Click(kPlayButton);
    ASSERT_TRUE(engine.recollectionMode.Replaying());
    engine.MenuItemClick(MenuItem::N2);  // "回想モード終了"
    game.game().RunFor(300);
    EXPECT_FALSE(engine.recollectionMode.Replaying());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Recollection);
    EXPECT_EQ(game.game().V(12), 1) << "no further scene ran";
}

TEST(Recollection, DraggingWithinASlotMovesAnEntryAndOutOfItRemovesIt) {
    RecollectionGame game;
    game.SeeAll();
    for (int cell : {3, 4, 5, 9})
        game.Drag(CellPoint(cell), SlotRow(10));
    ASSERT_EQ(game.Entries(), std::vector<int>({2, 3, 4, 6}));
    // Row 3 onto row 1: the grab offset counts, so the drop lands on the
    // row the dragged label's top is over.
    game.Drag(SlotRow(3), SlotRow(1));
    EXPECT_EQ(game.Entries(), std::vector<int>({2, 6, 3, 4}));
    game.Drag(SlotRow(0), kOutside);
    EXPECT_EQ(game.Entries(), std::vector<int>({6, 3, 4}));
    // A scene dropped on an entry goes in before it.
    game.Drag(CellPoint(3), SlotRow(1));
    EXPECT_EQ(game.Entries(), std::vector<int>({6, 2, 3, 4}));
    game.Click(kClearButton);
    EXPECT_TRUE(game.Entries().empty());
}

// The first half works on a bare slot with invented numbers, 100 to 124, and needs no game. The
// second half saves from a game and parses the file from disk, so it covers the writing and the
// reading together.
TEST(Recollection, ASlotTakesTwentyFiveScenesAndTheSlotsGoToKaisoDat) {
    RecollectionSlot slot;
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(AppendToSlot(slot, 100 + i));
    EXPECT_FALSE(AppendToSlot(slot, 7)) << "a full slot takes no more";
    // Appending to a full slot is refused, but a drop at a row still goes in: 7 takes row 0, 100
    // to 123 move down to rows 1 to 24, and 124 falls off the end.
    DropOnSlot(slot, 7, 0, std::nullopt);
    EXPECT_EQ(slot.scenes[0], 7);
    EXPECT_EQ(slot.scenes[24], 123) << "the 25th is lost";
    // The array has an element after the 25 scenes, and the shift must leave it 0 and not push the
    // lost scene into it.
    EXPECT_EQ(slot.scenes[25], 0);

    RecollectionGame game;
    game.SeeAll();
    game.Drag(CellPoint(3), SlotRow(0));
    game.engine().saves.SaveSystemData(false);
    const auto bytes = ReadWholeFile(game.engine().saves.systemData.RecollectionPath());
    ASSERT_TRUE(bytes);
    std::string error;
    // The parser reports its failure through the error text, which the assertion prints; the file
    // may be read only after that check.
    const auto file = ParseRecollectionFile(*bytes, &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->slots[0].scenes[0], 2);
    EXPECT_EQ(file->slots[0].name.View(), "Record Slot 1");
}

TEST(Recollection, ASceneWithoutItsReplayScriptIsPassedOverWithAWarning) {
    RecollectionGame game;
    game.SeeAll();
    game.Drag(CellPoint(9), SlotRow(0));  // FOURTH: there is no "k_SCENE4"
    // FIRST goes in after FOURTH, so the playlist has to get past an entry that cannot play before
    // it reaches one that can.
    game.Drag(CellPoint(3), SlotRow(5));
    game.Click(kPlayButton);
    EXPECT_TRUE(game.game().diagnostics.Contains("k_SCENE4"));
    EXPECT_EQ(game.game().V(10), 1) << "the next scene played";
    // k_SCENE1 was the last entry and has no wait, so its vend has already led back to the screen
    // within the click's 400 ms.
    EXPECT_EQ(game.engine().state.pacing.screenMode, ScreenMode::Recollection);

    // Takes FIRST out at row 1 and leaves FOURTH alone, a slot with an entry but nothing that can
    // play.
    game.Drag(SlotRow(1), kOutside);
    game.Click(kPlayButton);
    EXPECT_EQ(game.engine().state.pacing.screenMode, ScreenMode::Recollection)
        << "nothing to play: the screen stays";
    EXPECT_FALSE(game.engine().recollectionMode.Replaying());
    game.Click(kExitButton);
    EXPECT_EQ(game.game().V(2), 1) << "the story goes on";
}

TEST(Recollection, WithoutItsListTheScreenOpensEmptyAndMarksNothing) {
    // Built without RecollectionGame because that one writes the sys_flashbak list. The screen
    // must still open, hold the story and close.
    test::TestGame game({{"main", "@call scene1\n@kaisou\n!V002=1\n"}, {"scene1", ";\n"}});
    game.Start();
    game.RunFor(300);
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.recollection.IsOpen());
    EXPECT_FALSE(engine.state.variables.recollectionUnlocked.Test(0));
    // Presses on a cell, a slot row, a slot button, one more point and the play button, handed
    // straight to the mode. With an empty list none of them may start a replay or stop the exit
    // below from working.
    for (const Point at : {CellPoint(0), SlotRow(0), Point{30, 30}, Point{530, 420}, kPlayButton})
        engine.recollectionMode.MouseDown(MouseButton::Left, at);
    EXPECT_FALSE(engine.recollectionMode.Replaying());
    engine.recollectionMode.MouseDown(MouseButton::Left, kExitButton);
    game.RunFor(200);
    EXPECT_EQ(game.V(2), 1);
}

TEST(Recollection, ADoubleClickPlaysTheSceneAlone) {
    RecollectionGame game;
    game.SeeAll();
    // The game is not run between the two presses, as Click would do, so they count as a double
    // click. It plays the scene without putting it into the slot.
    game.Down(CellPoint(3));
    game.Up(CellPoint(3));
    game.Down(CellPoint(3));
    game.Up(CellPoint(3));
    game.game().RunFor(300);
    EXPECT_EQ(game.game().V(10), 1);
    EXPECT_EQ(game.engine().state.pacing.screenMode, ScreenMode::Recollection)
        << "the one scene ran to its vend and the screen came back";
    EXPECT_TRUE(game.Entries().empty());
}

TEST(Recollection, TheRightClickPreviewShowsTheScenesPicturesThenStops) {
    RecollectionGame game;
    game.SeeAll();
    game.Down(CellPoint(3), MouseButton::Right);
    Recollection& screen = game.screen();
    ASSERT_TRUE(screen.Previewing());
    // scene1 has four lines; the assignment to V001 is not counted as a preview line.
    EXPECT_EQ(screen.PreviewLineCount(), 3) << "gra, grb and spr lines";
    game.game().RunFor(200);
    // Fetches the visible surface again at each call, so a later check reads the current frame. A
    // pixel takes three bytes.
    const auto pixel = [&game](int x, int y) {
        return game.engine().display.Visible().Row(y) + x * 3;
    };
    EXPECT_EQ(pixel(250, 60)[0], 200) << "A_ONE scaled into the preview";
    EXPECT_EQ(pixel(100, 60)[0], 40) << "the screen around it";
    // The lines are applied one after another as time passes. By 200 + 1100 = 1300 ms the third
    // has been reached; after another 825 ms the preview is over.
    game.game().RunFor(55 * 20);
    EXPECT_EQ(game.engine().scene.spriteCount, 1) << "the spr line applied";
    game.game().RunFor(55 * 15);
    EXPECT_FALSE(screen.Previewing());
    EXPECT_EQ(pixel(250, 60)[0], 40) << "the preview area restored";
    // The preview borrows the scene's sprites for a while, so the story's background, sprite count
    // and sprite list are checked after it has ended.
    EXPECT_NE(game.engine().scene.background.Row(60)[250 * 3], 200)
        << "the story's background is untouched";
    EXPECT_EQ(game.engine().scene.spriteCount, 0) << "and so are its sprites";
    EXPECT_EQ(game.engine().state.scene.spriteList.View(), "");
}

TEST(Recollection, TheSceneMenuAddsTheSceneToTheSlotOrPlaysItAlone) {
    RecollectionGame game;
    game.SeeAll();
    Engine& engine = game.engine();
    // Opens the menu on SECOND's cell and clicks a row of it. The assertion returns from this
    // lambda alone, so after a failure the checks that follow still run.
    const auto choose = [&](int row) {
        game.Down(CellPoint(4), MouseButton::Right);
        ASSERT_EQ(engine.menuOverlay.Current(), &engine.sceneMenu);
        const Rect item = engine.sceneMenu.RowRect(row);
        game.Click({item.x + 10, item.y + 5});
    };
    choose(0);  // "登録"
    EXPECT_EQ(engine.menuOverlay.Current(), nullptr);
    EXPECT_EQ(game.Entries(), std::vector<int>({3}));
    // Switched on by hand so that the check below can tell whether the replay turned it off.
    engine.availability.loadItem = true;
    choose(1);  // "確認"
    // SECOND waits for a click, so the replay is still on and the menu items can be checked. The
    // scene plays alone: N1 has no next scene to offer and stays hidden.
    EXPECT_TRUE(engine.recollectionMode.Replaying());
    EXPECT_EQ(game.game().V(11), 1);
    EXPECT_TRUE(engine.availability.loadItem) << "this way leaves the menus' loading on";
    EXPECT_FALSE(game.MenuVisible(MenuItem::N1));
    EXPECT_TRUE(game.MenuVisible(MenuItem::N2));
}

TEST(Recollection, TheSlotNameDialogStoresTheNameCutToFifteenCharacters) {
    RecollectionGame game;
    std::string shownWith;
    // Acts as the player while the dialog is open. The cast to a reference throws if another
    // dialog appears, so a wrong dialog cannot pass unnoticed.
    game.game().platform().dialogActor = [&shownWith](DialogModel& model) {
        auto& dialog = dynamic_cast<SlotNameDialog&>(model);
        shownWith = dialog.Text();
        dialog.SetTextUtf8("あいうえおかきくけこさしすせそたちつ");
        dialog.PressOk();
    };
    game.Click(kNameButton);
    EXPECT_EQ(shownWith, "Record Slot 1");
    const auto& titles = game.game().platform().dialogTitles;
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], SlotNameDialog::kCaption);
    // Eighteen characters were typed and the last three are dropped. At two bytes each in
    // Shift-JIS, the fifteen kept take 30 bytes.
    EXPECT_EQ(sjis::ToUtf8(game.screen().Slot(0).name.View()), "あいうえおかきくけこさしすせそ");

    game.game().platform().dialogActor = [](DialogModel& model) {
        auto& dialog = dynamic_cast<SlotNameDialog&>(model);
        dialog.SetTextUtf8("別名");
        dialog.PressCancel();
    };
    // Cancel must leave the name stored by the first dialog, even though the text was changed
    // before it.
    game.Click(kNameButton);
    EXPECT_EQ(sjis::ToUtf8(game.screen().Slot(0).name.View()), "あいうえおかきくけこさしすせそ");
}

TEST(SlotNameDialog, TheEditLineHoldsThirtySixCharactersAndOkNeverSplitsOne) {
    SlotNameDialog dialog("old");
    dialog.SetText(std::string(40, 'a'));
    EXPECT_EQ(dialog.Text().size(), 36u);
    // These 33 bytes fit the edit line, but OK keeps at most 30. After abc and thirteen kana 29
    // bytes are used; a fourteenth would need byte 31, so it is dropped whole.
    dialog.SetTextUtf8("abcあいうえおかきくけこさしすせそ");  // 3 + 30 bytes
    dialog.PressOk();
    EXPECT_TRUE(dialog.Accepted());
    EXPECT_EQ(sjis::ToUtf8(dialog.Text()), "abcあいうえおかきくけこさしす") << "29 bytes";
}

}  // namespace
}  // namespace varnok
