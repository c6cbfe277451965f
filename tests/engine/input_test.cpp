/*
 * Checks how mouse, wheel and keyboard input changes a game that waits at a page. AtFirstPage
 * starts a game and runs it to its first click wait. The Send helpers queue events on the
 * platform, which take effect during the next RunFor, while tests that call PBMouseDown or another
 * engine method directly see the result at once. The script raises V001 after each page, so V(1)
 * tells how many waits have been passed, and a value that stays the same shows that a click was
 * used for something else.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/StateDump.hpp"
#include "platform/headless/InputScript.hpp"
#include "support/TestGame.hpp"
#include "ui/SaveLoadDialog.hpp"

namespace varnok {
namespace {

using test::TestGame;

// A game in progress waiting at its first page.
constexpr const char* kPages =
    "!S028=1\n[delay 0]あ\n\\\n!V001=1\nい\n\\\n!V001=2\nう\n\\\n!V001=3\n";

// Scheduled for the present moment, so nothing happens until the game runs again. Events sent in a
// row share that time.
void Send(TestGame& game, InputEvent event) {
    game.platform().Schedule(game.platform().NowMs(), event);
}

void SendKey(TestGame& game, Key key, bool down) {
    InputEvent event;
    event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.key = key;
    Send(game, event);
}

void SendChar(TestGame& game, char character) {
    InputEvent event;
    event.kind = InputEvent::Kind::Character;
    event.character = static_cast<std::uint8_t>(character);
    Send(game, event);
}

void SendWheel(TestGame& game, int delta) {
    InputEvent event;
    event.kind = InputEvent::Kind::Wheel;
    event.wheelDelta = delta;
    Send(game, event);
}

// Queues the press and the release together; the same event is reused, so both carry the same
// button and position.
void SendClick(TestGame& game, MouseButton button, int x, int y) {
    InputEvent event;
    event.kind = InputEvent::Kind::MouseDown;
    event.button = button;
    event.x = x;
    event.y = y;
    Send(game, event);
    event.kind = InputEvent::Kind::MouseUp;
    Send(game, event);
}

// On return V001 is still 0 with the default script. It becomes 1, 2 and 3 as the three waits are
// passed, and 3 means that the script ran past its last page.
std::unique_ptr<TestGame> AtFirstPage(const std::string& script = kPages) {
    // make_unique cannot forward a bare braced list, so the list's type is written out.
    auto game = std::make_unique<TestGame>(
        std::initializer_list<std::pair<std::string, std::string>>{{"main", script}});
    game->Start();
    game->RunFor(500);
    return game;
}

TEST(SpeedBar, ItsEndsSetTheFastestAndTheSlowestAutoSpeed) {
    struct Case {
        int x, speed;
    };
    // The expected speeds fit steps of 8 pixels from x 704: 711 is still in the first step and
    // gives 10, 712 begins the second and gives 9, and 783 is (783 - 704) / 8 = 9 steps on, which
    // gives 10 - 9 = 1.
    for (const Case c : {Case{704, 10}, Case{711, 10}, Case{712, 9}, Case{783, 1}}) {
        SCOPED_TRACE(c.x);
        auto game = AtFirstPage();
        // A speed that no case expects, so a click that changed nothing would be noticed.
        game->engine().state.variables.S(SystemValue::AutoSpeed) = 5;
        ASSERT_TRUE(game->engine().state.textWindowOpen);
        game->engine().PBMouseDown(0, c.x, 580);
        EXPECT_EQ(game->S(26), c.speed);
        EXPECT_EQ(game->S(27), c.speed);
        EXPECT_EQ(game->engine().state.pacing.waitKind, WaitKind::ClearPage) << "no page turned";
    }
}

TEST(AutoMode, AClickHurriesAnOpenWindowButEndsTheWaitOfAClosedOne) {
    for (const bool windowOpen : {true, false}) {
        SCOPED_TRACE(windowOpen);
        auto game = AtFirstPage();
        Engine& engine = game->engine();
        engine.state.variables.S(SystemValue::AutoSpeed) = 1;
        // A long wait, so that the click's effect on it shows. With the window open the count
        // drops from 40 to 1 and the page wait is still in place; with it closed the wait ends at
        // once.
        engine.typing.autoWaitTicks = 40;
        engine.state.textWindowOpen = windowOpen;
        engine.PBMouseDown(0, 400, 300);
        if (windowOpen) {
            EXPECT_EQ(engine.state.pacing.waitKind, WaitKind::ClearPage);
            EXPECT_EQ(engine.typing.autoWaitTicks, 1);
        } else {
            EXPECT_EQ(engine.state.pacing.waitKind, WaitKind::None);
        }
    }
}

TEST(Keys, CtrlHeldSkipsAndItsReleaseStops) {
    auto game = AtFirstPage();
    SendKey(*game, Key::Control, true);
    // Long enough for skipping to pass all three waits, which leaves V001 at 3.
    game->RunFor(300);
    EXPECT_EQ(game->engine().shell.skipMode, 1);
    EXPECT_EQ(game->S(60), 2);
    EXPECT_EQ(game->V(1), 3) << "skipping ran through the read waits";
    SendKey(*game, Key::Control, false);
    // Skipping lasts only while the key is down: the release also returns S(60) from 2 to 0.
    game->RunFor(100);
    EXPECT_EQ(game->engine().shell.skipMode, 0);
    EXPECT_EQ(game->S(60), 0);
}

TEST(Keys, KeysOfAnInputFileReachTheHandlers) {
    auto game = AtFirstPage();
    std::vector<TimedInput> inputs;
    std::string error;
    // Times in an input file are absolute on the platform's clock, and the game has already run
    // for a while, so they are counted from now.
    const std::uint64_t now = game->platform().NowMs();
    const std::string text = std::to_string(now + 10) + " key ctrl down\n" +
                             std::to_string(now + 400) + " key ctrl up\n" +
                             std::to_string(now + 450) + " char space\n";
    ASSERT_TRUE(ParseInputScript(text, inputs, error)) << error;
    game->platform().Schedule(inputs);
    // Stops at 300 ms, between the press at 10 and the release at 400. The second run ends at 600,
    // after both the release and the space at 450.
    game->RunFor(300);
    EXPECT_EQ(game->engine().shell.skipMode, 1);
    game->RunFor(300);
    EXPECT_EQ(game->engine().shell.skipMode, 0);
    EXPECT_NE(game->S(26), 0) << "space turned auto mode on";
}

TEST(Keys, WithCsSwapShiftSkipsAndCtrlTogglesAuto) {
    auto game = AtFirstPage();
    game->engine().settings.swapShiftAndCtrl = 1;
    // Zero is outside the valid speeds 1 to 10, so turning auto mode on has to fall back to 4.
    game->engine().state.variables.S(SystemValue::LastAutoSpeed) = 0;
    SendKey(*game, Key::Shift, true);
    game->RunFor(50);
    EXPECT_EQ(game->engine().shell.skipMode, 1);
    SendKey(*game, Key::Shift, false);
    game->RunFor(50);
    EXPECT_EQ(game->engine().shell.skipMode, 0);
    SendKey(*game, Key::Control, true);
    game->RunFor(20);
    EXPECT_EQ(game->S(26), 4) << "auto on at the default speed";
    // The key is let go and pressed again, and this second press turns auto mode off.
    SendKey(*game, Key::Control, false);
    SendKey(*game, Key::Control, true);
    game->RunFor(20);
    EXPECT_EQ(game->S(26), 0);
}

TEST(Keys, SpaceTogglesAutoModeAndKeepsItsSpeed) {
    auto game = AtFirstPage();
    // S(26) reads AutoSpeed and S(27) LastAutoSpeed. Turning auto mode on takes the last speed if
    // it lies within 1 to 10; 12 does not, so 4 is used.
    game->engine().state.variables.S(SystemValue::LastAutoSpeed) = 12;
    SendChar(*game, ' ');
    game->RunFor(20);
    EXPECT_EQ(game->S(26), 4) << "a speed outside 1 to 10 falls back to 4";
    EXPECT_EQ(game->S(61), 2);
    // The speed changes while auto mode is on. The next space must store this 7 as the last speed
    // before it sets the current one to 0.
    game->engine().state.variables.S(SystemValue::AutoSpeed) = 7;
    SendChar(*game, ' ');
    game->RunFor(20);
    EXPECT_EQ(game->S(26), 0);
    EXPECT_EQ(game->S(27), 7);
    EXPECT_EQ(game->S(61), 0);
}

TEST(Keys, SaveAndLoadKeysFollowTheSaveLoadPermission) {
    struct Case {
        int permission;
        bool load, save, quickSave;
    };
    // Permission 0 allows everything, 1 only loading and 2 nothing.
    for (const Case c :
         {Case{0, true, true, true}, Case{1, true, false, false}, Case{2, false, false, false}}) {
        SCOPED_TRACE(c.permission);
        auto game = AtFirstPage();
        game->engine().state.variables.S(SystemValue::SaveLoadPermission) = c.permission;
        for (const char key : {'L', 's', 'q'})
            SendChar(*game, key);
        game->RunFor(20);
        // The platform records the title of each dialog it shows, so a refused key is one whose
        // caption is absent. A quick save is recognised by slot 99 instead.
        const auto& titles = game->platform().dialogTitles;
        const auto shown = [&](std::string_view title) {
            return std::find(titles.begin(), titles.end(), title) != titles.end();
        };
        EXPECT_EQ(shown(SaveLoadDialog::kLoadCaption), c.load);
        EXPECT_EQ(shown(SaveLoadDialog::kSaveCaption), c.save);
        EXPECT_EQ(game->engine().saves.lastSavedSlot == 99, c.quickSave);
    }
}

TEST(Keys, EnterAndZClickAtThePointerAndWHidesTheWindow) {
    auto game = AtFirstPage();
    SendChar(*game, 'z');
    // The key turned the page just as a click does, which takes V001 from 0 to 1.
    game->RunFor(300);
    EXPECT_EQ(game->V(1), 1);
    SendChar(*game, 'w');
    game->RunFor(50);
    EXPECT_EQ(game->engine().state.pacing.screenMode, ScreenMode::WindowHidden);
    EXPECT_NE(StateDumpJson(game->engine()).find("\"inputOwner\": \"windowHidden\""),
              std::string::npos);
    // With the window hidden, a click is used up by showing it again, so V001 must still be 1
    // afterwards.
    game->Click();
    game->RunFor(300);
    EXPECT_EQ(game->engine().state.pacing.screenMode, ScreenMode::Story);
    EXPECT_EQ(game->V(1), 1) << "the click only brought the window back";
}

TEST(Clicks, AClickDuringAnEffectFinishesItWithoutTurningThePage) {
    auto game = AtFirstPage();
    Engine& engine = game->engine();
    // The flag is set by hand around the click, so the test needs no real effect. The click leaves
    // a skip request for the effect and does not touch the page wait.
    engine.shell.effectRunning = true;
    engine.PBMouseDown(0, 400, 300);
    engine.shell.effectRunning = false;
    EXPECT_EQ(engine.shell.skipRequest, 1);
    EXPECT_EQ(engine.state.pacing.waitKind, WaitKind::ClearPage);
}

TEST(Wheel, UpOpensThePageHistoryOrTheBacklogAndDownDoesNothing) {
    for (const int wheelMode : {0, 1}) {
        SCOPED_TRACE(wheelMode);
        auto game = AtFirstPage();
        // Turns one page, so that there is an older page to go back to.
        game->Click();
        game->RunFor(300);  // two pages recorded
        game->engine().settings.wheelMode = wheelMode;
        // Wheel down comes first, while neither view is open, and must open nothing.
        SendWheel(*game, -120);
        game->RunFor(20);
        EXPECT_EQ(game->engine().state.pacing.screenMode, ScreenMode::Story);
        EXPECT_EQ(game->engine().shell.backlogOpen, 0);
        SendWheel(*game, 120);
        game->RunFor(20);
        if (wheelMode == 0) {
            EXPECT_EQ(game->engine().state.pacing.screenMode, ScreenMode::PageRewind);
            // Going up went back a single page, so one step down is enough to leave the history.
            SendWheel(*game, -120);  // newer: back to the game
            game->RunFor(20);
            EXPECT_EQ(game->engine().state.pacing.screenMode, ScreenMode::Story);
        } else {
            EXPECT_EQ(game->engine().shell.backlogOpen, 1);
            // S(65) follows the backlog: 1 while it is open and 0 once backspace has closed it.
            EXPECT_EQ(game->S(65), 1);
            SendChar(*game, '\b');
            game->RunFor(20);
            EXPECT_EQ(game->engine().shell.backlogOpen, 0);
            EXPECT_EQ(game->S(65), 0);
        }
    }
}

TEST(RightClick, TheMenuOpensRightOfThePointerAndASecondRightClickClosesIt) {
    auto game = AtFirstPage();
    SendClick(*game, MouseButton::Right, 100, 120);
    game->RunFor(20);
    const PopupMenu* menu = game->engine().menuOverlay.Current();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name(), "rightClick");
    // The menu opens 16 pixels right of the pointer, 100 + 16 = 116, and level with it.
    EXPECT_EQ(menu->TopLeft().x, 116);
    EXPECT_EQ(menu->TopLeft().y, 120);
    const std::string dump = StateDumpJson(game->engine());
    EXPECT_NE(dump.find("\"inputOwner\": \"menu\""), std::string::npos);
    EXPECT_NE(dump.find("{\"caption\": \"スキップ\", \"enabled\": true}"), std::string::npos);
    EXPECT_TRUE(game->engine().input.popupShown);
    SendClick(*game, MouseButton::Right, 300, 300);
    game->RunFor(20);
    // The menu is asked for again, because the earlier pointer belongs to a menu that is now
    // closed.
    EXPECT_EQ(game->engine().menuOverlay.Current(), nullptr);
    EXPECT_FALSE(game->engine().input.popupShown);
    EXPECT_EQ(game->engine().state.pacing.waitKind, WaitKind::ClearPage);
}

TEST(RightClick, TabOpensTheMenuAndClosesItAgain) {
    auto game = AtFirstPage();
    SendKey(*game, Key::Tab, true);
    game->RunFor(20);
    ASSERT_NE(game->engine().menuOverlay.Current(), nullptr);
    SendKey(*game, Key::Down, true);
    game->RunFor(20);
    // The first Down after opening lands on row 0 and does not step past it.
    EXPECT_EQ(game->engine().menuOverlay.Current()->Highlighted(), 0);
    SendKey(*game, Key::Tab, true);
    game->RunFor(20);
    EXPECT_EQ(game->engine().menuOverlay.Current(), nullptr);
    EXPECT_FALSE(game->engine().input.popupShown);
}

TEST(RightClick, AClickOnAMenuRowRunsItsItem) {
    auto game = AtFirstPage();
    // Puts the menu's left edge at 100 + 16 = 116 and its top at 100. The next click, at x 130 and
    // one row height plus 5 down, is therefore inside the second row.
    SendClick(*game, MouseButton::Right, 100, 100);
    game->RunFor(20);
    // The second row is "スキップ".
    SendClick(*game, MouseButton::Left, 130, 100 + PopupMenu::kRowHeight + 5);
    // Choosing the item closes the menu, and skipping then passes all three waits.
    game->RunFor(300);
    EXPECT_EQ(game->engine().menuOverlay.Current(), nullptr);
    EXPECT_EQ(game->V(1), 3) << "skip mode ran on";
}

TEST(RightClick, EachRcModeHasItsAction) {
    // One game serves all four modes, so the effect of each has to be undone before the next is
    // tried.
    auto game = AtFirstPage();
    Engine& engine = game->engine();
    engine.settings.rightClickMode = 1;
    engine.PBMouseDown(1, 10, 10);
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::WindowHidden);
    // A left click shows the window again; otherwise mode 2 would be tried with the window hidden.
    engine.PBMouseDown(0, 10, 10);
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story);
    engine.settings.rightClickMode = 2;
    engine.PBMouseDown(1, 10, 10);
    EXPECT_EQ(engine.shell.skipMode, 1);
    // Cleared by hand, since no key is held whose release would end the skipping.
    engine.shell.skipMode = 0;
    engine.settings.rightClickMode = 3;
    engine.PBMouseDown(1, 10, 10);
    EXPECT_EQ(game->S(26), 5);
    engine.state.variables.S(SystemValue::AutoSpeed) = 0;
    engine.settings.rightClickMode = 4;
    engine.PBMouseDown(1, 10, 10);
    EXPECT_TRUE(engine.panic.IsShown());
}

TEST(Panic, AMissingPictureShowsBlackAndTheSoundStaysMutedUntilTheClick) {
    auto game = AtFirstPage();
    Engine& engine = game->engine();
    // Taken before the panic screen covers the picture, to compare with what is shown after the
    // click.
    const Surface before = engine.display.Visible();
    engine.ShowPanic();
    EXPECT_TRUE(engine.sound.muted);
    const auto& shown = engine.display.Visible().Bytes();
    // No panic picture is supplied, so each byte of the visible surface has to be 0, which is
    // black.
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_NE(StateDumpJson(engine).find("\"inputOwner\": \"panic\""), std::string::npos);
    // Space would normally turn auto mode on; here S(26) has to stay 0.
    SendChar(*game, ' ');
    game->RunFor(500);
    EXPECT_TRUE(engine.sound.muted) << "keys do not end it";
    EXPECT_EQ(game->S(26), 0);
    game->Click();
    game->RunFor(20);
    EXPECT_FALSE(engine.sound.muted);
    EXPECT_FALSE(engine.panic.IsShown());
    EXPECT_TRUE(std::equal(before.Bytes().begin(), before.Bytes().end(),
                           engine.display.Visible().Bytes().begin()));
    EXPECT_EQ(game->V(1), 0) << "the click only ended the panic screen";
}

TEST(Toolbar, ButtonsInTheStripRunTheirCommands) {
    auto game = AtFirstPage();
    // Clicks the middle of a button as Toolbar itself lays it out, so the test does not depend on
    // fixed coordinates.
    const auto centre = [](int index) {
        const Rect r = Toolbar::ButtonRect(index);
        return Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    SendClick(*game, MouseButton::Left, centre(1).x, centre(1).y);
    game->RunFor(20);
    EXPECT_EQ(game->platform().dialogTitles.size(), 1u) << "the settings dialog was shown";
    // Counts titles from the start of the game: the settings dialog made it 1, and a hidden button
    // must not add another.
    SendClick(*game, MouseButton::Left, centre(4).x, centre(4).y);
    game->RunFor(20);
    EXPECT_EQ(game->platform().dialogTitles.size(), 1u) << "the fifth button is hidden";
    // This button comes last because the menu it opens stays open and takes the input from then
    // on.
    SendClick(*game, MouseButton::Left, centre(0).x, centre(0).y);
    game->RunFor(20);
    ASSERT_NE(game->engine().menuOverlay.Current(), nullptr);
    EXPECT_EQ(game->engine().menuOverlay.Current()->Name(), "main");
    EXPECT_EQ(game->engine().state.pacing.waitKind, WaitKind::ClearPage) << "no page turned";
}

TEST(Toolbar, TheSpeedBarSetsElevenLessItsPosition) {
    auto game = AtFirstPage();
    // Passes a bar position, not a pixel: 11 - 3 = 8. Position 1 would give the fastest speed, 10,
    // and position 10 the slowest, 1.
    game->engine().TrackBar1Change(3);
    EXPECT_EQ(game->S(26), 8);
}

}  // namespace
}  // namespace varnok
