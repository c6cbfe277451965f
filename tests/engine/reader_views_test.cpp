/*
 * Opens the backlog, the page history and the panic picture in a headless game and checks view
 * state, drawn pixels and the JSON dump. The helpers fill engine.state directly instead of playing
 * a long script, so expected line and record numbers follow from a loop index. Each test first
 * starts the game and runs it to its click wait, then opens a view. Both reader views count back
 * from the newest entry, so a larger offset or position means older text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/StateDump.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// The script sets S028 and then stops at a click wait, which 300 ms of running is enough to reach.
// The story stands still from there, so it adds no lines or pages of its own during a test.
std::unique_ptr<TestGame> GameInProgress() {
    auto game = std::make_unique<TestGame>(
        std::initializer_list<std::pair<std::string, std::string>>{{"main", "!S028=1\n\\\n"}});
    game->Start();
    game->RunFor(300);
    return game;
}

// Lines whose number ends in 5 are voice entries: i = 15 appends "@V15", which the view later
// reports as "V15". Clearing first drops whatever the story logged, so index i is line i until the
// log passes the 200 lines it keeps.
void FillBacklog(Engine& engine, int lines) {
    Backlog& log = engine.state.backlog;
    log.Clear();
    for (int i = 0; i < lines; ++i) {
        log.Append(i % 10 == 5 ? "@V" + std::to_string(i) : "line " + std::to_string(i));
        log.EndLine();
    }
}

// Only the last digit goes into the scene and the page character, so records ten apart look alike
// there: Page(1) and Page(11) both get "S100," and '1'. The voices keep the full number.
PageRecord Page(int number) {
    PageRecord record;
    record.scene.Assign("S" + std::to_string(number % 10) + "00,");
    record.page[1][0] = static_cast<std::uint8_t>('0' + number % 10);
    record.voices.Assign("VOICE" + std::to_string(number) + " OTHER ");
    return record;
}

// Numbering starts again at Page(0) on each call, so two calls with a count of 1 record the same
// content twice.
void RecordPages(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.state.pageHistory.Record(Page(i), false,
                                        engine.state.variables.S(SystemValue::ProvisionalPage));
}

TEST(BacklogView, ShowsTheNewestLinesAndScrollsBackToTheOldestOfTwoHundred) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    FillBacklog(engine, 250);
    engine.OpenBacklog();
    BacklogView& view = engine.backlogView;
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(engine.shell.backlogOpen, 1);
    EXPECT_EQ(view.FirstLine(), 200 - 29);
    EXPECT_TRUE(view.ThumbShown());
    EXPECT_NE(StateDumpJson(engine).find("\"inputOwner\": \"backlog\""), std::string::npos);
    EXPECT_NE(StateDumpJson(engine).find("\"firstLine\": 171"), std::string::npos);
    // A notch is worth four lines, so a hundred ask for 400, far more than the 171 above the view.
    for (int i = 0; i < 100; ++i)
        engine.FormMouseWheel(120);
    EXPECT_EQ(view.FirstLine(), 0) << "scrolling up stops at the oldest line";
    EXPECT_EQ(engine.state.backlog.Line(0), "line 50");
    engine.FormMouseWheel(-120);
    EXPECT_EQ(view.ScrollOffset(), 171 - 4);
}

TEST(BacklogView, FewerThanThirtyLinesStartAtTheFirstWithoutAThumb) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    // 29 lines fill the rows exactly. The greatest offset is then 0, so the wheel has nothing to
    // move.
    FillBacklog(engine, 29);
    engine.OpenBacklog();
    EXPECT_EQ(engine.backlogView.FirstLine(), 0);
    EXPECT_FALSE(engine.backlogView.ThumbShown());
    engine.FormMouseWheel(120);
    EXPECT_EQ(engine.backlogView.FirstLine(), 0);
}

TEST(BacklogView, VoiceRowsRememberTheirVoiceExceptOnTheTopRow) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    FillBacklog(engine, 40);  // lines 11 .. 39 shown; voices at 15, 25, 35
    engine.OpenBacklog();
    const BacklogView& view = engine.backlogView;
    ASSERT_EQ(view.FirstLine(), 11);
    EXPECT_EQ(view.RowVoice(4), "V15");
    EXPECT_EQ(view.RowVoice(14), "V25");
    EXPECT_EQ(view.RowVoice(5), "");
    engine.backlogView.Scroll(6);  // line 5, a voice line, on the top row
    EXPECT_EQ(view.FirstLine(), 5);
    EXPECT_EQ(view.RowVoice(0), "");
    EXPECT_EQ(view.RowVoice(10), "V15");
}

TEST(BacklogView, TheArrowsStepTwoLinesAndTheThumbDrags) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    FillBacklog(engine, 100);  // scroll 0 .. 71
    engine.OpenBacklog();
    BacklogView& view = engine.backlogView;
    // Pressing near the top of the bar goes two lines older, and pressing near its bottom comes
    // two lines back.
    engine.PBMouseDown(0, 690, 15);
    EXPECT_EQ(view.ScrollOffset(), 2);
    engine.PBMouseDown(0, 690, 570);
    EXPECT_EQ(view.ScrollOffset(), 0);
    // Just below the upper arrow a press starts a drag and moves at once to the oldest position,
    // 100 - 29 = 71.
    engine.PBMouseDown(0, 690, 30);
    EXPECT_TRUE(view.Dragging());
    EXPECT_EQ(view.ScrollOffset(), 71);
    // Further down is newer: 257 pixels below y = 40 leaves half of 71, cut to 35, and the bottom
    // edge leaves 0.
    engine.PBMouseMove(690, 40 + 257);
    EXPECT_EQ(view.ScrollOffset(), 35);
    engine.PBMouseMove(690, 599);
    EXPECT_EQ(view.ScrollOffset(), 0);
    engine.PBMouseUp(0, 690, 599);
    EXPECT_FALSE(view.Dragging());
    engine.PBMouseDown(1, 400, 300);
    EXPECT_FALSE(view.IsOpen()) << "a right click closes the backlog";
}

TEST(BacklogView, DrawsTheBarAndTheThumbOverTheDarkenedScene) {
    TestGame game({{"main", "!S028=1\n@bg S880\n\\\n"}});
    Surface bar(128, 574);
    for (int y = 0; y < 574; ++y)
        for (int x = 0; x < 128; ++x) {
            // Bytes run blue, green, red. The left 32 columns hold the colour, green 200, and the
            // right 32 a white mask that lets it show.
            std::uint8_t* p = bar.Row(y) + x * 3;
            p[0] = p[1] = p[2] = x >= 96 ? 255 : 0;
            if (x < 32) p[1] = 200;
        }
    Surface thumb(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            // Same layout with ten columns each, but red instead of green, so one pixel tells the
            // thumb from the bar.
            std::uint8_t* p = thumb.Row(y) + x * 3;
            p[0] = p[1] = p[2] = x >= 10 ? 255 : 0;
            if (x < 10) p[2] = 200;
        }
    test::WriteMediaArchive(game.folder / "vk_gra.vnk",
                            {{"sys_bl_bar", test::LiteralPackedPicture(bar)},
                             {"sys_bl_cur", test::LiteralPackedPicture(thumb)}});
    game.Start();
    game.RunFor(300);
    Engine& engine = game.engine();
    FillBacklog(engine, 100);
    engine.OpenBacklog();
    const Surface& shown = engine.display.Visible();
    // Reads through a reference to the visible surface, so each call sees the screen as it is
    // after the latest scroll or close.
    const auto at = [&](int x, int y) { return shown.Row(y) + x * 3; };
    // The scene's red is 128, and 128 * 40 / 256 = 20.
    EXPECT_EQ(at(100, 100)[2], 128 * 40 >> 8) << "the scene darkened";
    // A full mask blends to 255 / 256 of the colour.
    EXPECT_NEAR(at(690, 100)[1], 200, 2) << "the bar";
    EXPECT_NEAR(at(690, 545)[2], 200, 2) << "the thumb at the bottom for the newest lines";
    // Asks for more than the greatest offset, 71, which puts the thumb at the top and leaves plain
    // bar at y = 545.
    engine.backlogView.Scroll(1000);
    EXPECT_EQ(at(690, 545)[2], 0);
    EXPECT_NEAR(at(690, 30)[2], 200, 2) << "the thumb at the top for the oldest";
    engine.backlogView.Close();
    EXPECT_EQ(at(100, 100)[2], 128) << "the screen is back";
}

TEST(BacklogView, OpensOnlyWhileAGameIsInProgress) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    // The same game opens the backlog in the tests above; zeroing this one variable is enough to
    // refuse it.
    engine.state.variables.S(SystemValue::GameInProgress) = 0;
    engine.OpenBacklog();
    EXPECT_FALSE(engine.backlogView.IsOpen());
}

TEST(PageHistory, DoesNotOpenBeforeTwoPagesAndOpensOnThePageBeforeTheNewest) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    engine.state.pageHistory.Clear();
    engine.state.variables.S(SystemValue::ProvisionalPage) = 0;
    RecordPages(engine, 1);
    EXPECT_FALSE(engine.OpenPageHistory());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story);
    // This is Page(0) again. Equal pages are not merged, so the history now has the two it needs.
    RecordPages(engine, 1);
    ASSERT_TRUE(engine.OpenPageHistory());
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::PageRewind);
    // Position counts back from the end with the newest at 1, so the slot is 2 - 2 = 0.
    EXPECT_EQ(engine.pageHistory.Position(), 2);
    EXPECT_EQ(engine.pageHistory.ShownSlot(), 0);
    EXPECT_NE(StateDumpJson(engine).find("\"inputOwner\": \"pageHistory\""), std::string::npos);
    EXPECT_NE(StateDumpJson(engine).find("\"pageHistory\": {\"position\": 2, \"slot\": 0}"),
              std::string::npos);
    // One step newer than position 2 would be the newest page, so the view closes and the position
    // goes back to 0.
    engine.FormKeyDown(Key::Right);
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story) << "newer returns to the game";
    EXPECT_EQ(engine.pageHistory.Position(), 0);
}

TEST(PageHistory, AfterSixtyPagesSteppingOlderStopsAtTheFiftiethBack) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    engine.state.pageHistory.Clear();
    engine.state.variables.S(SystemValue::ProvisionalPage) = 0;
    RecordPages(engine, 60);
    ASSERT_TRUE(engine.OpenPageHistory());
    // The view opens at position 2, so 48 presses reach 50 and the other 22 must change nothing.
    // The slot is then 60 - 50 = 10.
    for (int i = 0; i < 70; ++i)
        engine.FormKeyDown(Key::Left);
    EXPECT_EQ(engine.pageHistory.Position(), 50);
    EXPECT_EQ(engine.pageHistory.ShownSlot(), 10) << "record 10, the oldest kept";
    engine.PBMouseDown(0, 400, 300);  // a left click steps newer
    EXPECT_EQ(engine.pageHistory.Position(), 49);
    engine.PBMouseDown(1, 400, 300);
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story);
}

TEST(PageHistory, ShowsTheRecordsSceneAndPageAndBringsTheStoryBack) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    engine.state.pageHistory.Clear();
    RecordPages(engine, 3);  // the page before the newest is record 1: background "S100"
    // A copy, because the open view puts the record's characters into engine.state.page.
    const TextPage pageBefore = engine.state.page;
    ASSERT_TRUE(engine.OpenPageHistory());
    const std::uint8_t* pixel = engine.display.Visible().Row(5) + 5 * 3;
    EXPECT_EQ(pixel[2], 16) << "red from the record's solid background";
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(engine.state.page.characters[1][0], '1');
    // A notch down means newer, like the right key, so from position 2 it leaves the view.
    engine.FormMouseWheel(-120);
    EXPECT_EQ(engine.state.pacing.screenMode, ScreenMode::Story);
    EXPECT_EQ(engine.state.page.characters, pageBefore.characters);
}

TEST(PageHistory, AProvisionalRecordIsKeptOnce) {
    auto game =
        std::make_unique<TestGame>(std::initializer_list<std::pair<std::string, std::string>>{
            {"main", "!S028=1\n[delay 0]あ\n=\nい\n\\\nう\n\\\n"}});
    game->Start();
    game->RunFor(300);
    Engine& engine = game->engine();
    // A provisional page is not counted while S(39) is 1. After the click the finished page takes
    // its place, giving 1 and not 2, which is still too few to open the history.
    EXPECT_EQ(engine.state.pageHistory.Count(), 0);
    EXPECT_EQ(game->S(39), 1);
    game->Click();
    game->RunFor(300);
    EXPECT_EQ(engine.state.pageHistory.Count(), 1) << "the provisional page was replaced";
    EXPECT_EQ(game->S(39), 0);
    EXPECT_FALSE(engine.OpenPageHistory());
}

TEST(Panic, APictureBesideTheGameCoversTheScreen) {
    auto game = GameInProgress();
    Engine& engine = game->engine();
    // A 2 x 2 bitmap, 24 bits, all blue-green-red (10, 20, 30).
    std::vector<std::uint8_t> bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                     0,   0,   0,  2, 0, 0, 0, 2, 0, 0, 0,  1, 0, 24, 0};
    bmp.resize(54, 0);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x)
            bmp.insert(bmp.end(), {10, 20, 30});
        // Bitmap rows are padded to a multiple of four bytes: 6 + 2 = 8. Two rows and the 54-byte
        // header make the 70 in the size field.
        bmp.insert(bmp.end(), {0, 0});
    }
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before ShowPanic runs.
    std::ofstream(game->engine().paths.gameFolder / "panic.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    engine.ShowPanic();
    // The last pixel of the 800 x 600 screen, which takes the colour only if the small picture is
    // spread over all of it.
    const std::uint8_t* pixel = engine.display.Visible().Row(599) + 799 * 3;
    EXPECT_EQ(pixel[0], 10);
    EXPECT_EQ(pixel[2], 30);
}

}  // namespace
}  // namespace varnok
