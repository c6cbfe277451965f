/*
 * Runs short scripts in a test game and checks the pixels, the clock and the state dump that the
 * object and meter commands leave behind. Play writes the picture archive, hooks the platform's
 * present call and only then starts the game, so `shown` gathers the presented frames with their
 * times. The scripts set V001 to V003 as markers of how far they got. Timing tests send one more
 * line straight to Dispatch after the script has run and compare NowMs before and after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StateDump.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::LiteralPackedPicture;
using test::SolidPicture;

// An object picture of 40 x 40: its upper 20 rows of one grey, its lower 20
// (the mask) all 255.
std::vector<std::uint8_t> ObjectPicture(std::uint8_t grey) {
    // The mask half is not drawn itself, so a stamped object covers 40 x 20 pixels of the display.
    Surface picture(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                picture.Row(y)[x * 3 + c] = y < 20 ? grey : 255;
    return LiteralPackedPicture(picture);
}

// The meter sheet: frame i is grey 10 + 20 i in its left 120 columns and a
// full mask in its right 120.
std::vector<std::uint8_t> MeterSheet() {
    // Eleven frames of 95 rows, 1045 rows in all. Row 665 starts frame 7, whose grey is 11 + 20 *
    // 7 = 151.
    Surface sheet(240, 95 * 11);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < 240; ++x)
            for (int c = 0; c < 3; ++c)
                sheet.Row(y)[x * 3 + c] =
                    x < 120 ? static_cast<std::uint8_t>(11 + 20 * (y / 95)) : 255;
    return LiteralPackedPicture(sheet);
}

// The meter's frame as drawn over a full mask: one less than its grey.
int MeterFrameOf(int grey) {
    // A drawn 150 gives (150 - 10) / 20 = 7. The bare background of 200 would give 9, a frame no
    // test expects, so a meter that was not drawn cannot pass for a right one.
    return (grey - 10) / 20;
}

struct ObjectsTest : ::testing::Test {
    std::unique_ptr<test::TestGame> game;
    std::vector<std::pair<std::uint64_t, Surface>> shown;

    void Play(const std::string& script) {
        // A named list, because make_unique forwards its arguments and cannot deduce a type from
        // bare braces. The strings live as long as this variable.
        std::initializer_list<std::pair<std::string, std::string>> scripts = {{"main", script}};
        game = std::make_unique<test::TestGame>(scripts);
        test::WriteMediaArchive(
            game->folder / "vk_gra.vnk",
            {{"A_BG", LiteralPackedPicture(SolidPicture(800, 600, 200, 200, 200))},
             {"OB1", ObjectPicture(101)},
             {"OB2", ObjectPicture(151)},
             {"SYS_METER", MeterSheet()}});
        // Hooked before Start, so frames presented while the script runs are caught as well.
        game->platform().onPresent = [this](const Surface& display) {
            shown.push_back({game->platform().NowMs(), display});
        };
        game->Start();
        game->RunFor(3000);
    }
    Engine& engine() { return game->engine(); }
    // The first of a pixel's three bytes stands for the whole pixel, because the pictures here are
    // grey.
    static int At(const Surface& s, int x, int y) { return s.Row(y)[x * 3]; }
};

TEST_F(ObjectsTest, SetStampsOntoTheVisibleScreenAndWaits) {
    Play("@gra A_BG\n@sleep 60\n@obj_load 3,OB1\n!V001=1\n@obj_set 3,100,50,200\n!V002=1\n");
    EXPECT_EQ(game->V(2), 1);
    // The object covers x 100 to 139 and y 50 to 69, and its 101 shows as 100 through the full
    // mask.
    EXPECT_EQ(At(engine().display.Visible(), 110, 60), 100);
    EXPECT_EQ(At(engine().display.Visible(), 110, 70), 200);  // below its 20 rows
    EXPECT_EQ(At(engine().scene.screen, 110, 60), 200);       // set leaves the screen alone
    const ScreenObject* object = engine().effectSet.objects.Entry(3);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->shownAt);
    EXPECT_EQ(object->shownAt->x, 100);
    const std::string dump = StateDumpJson(engine());
    EXPECT_NE(dump.find("\"objects\": [{\"number\": 3, \"picture\": \"OB1\", \"x\": 100, "
                        "\"y\": 50}]"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"meter\": null"), std::string::npos);
}

TEST_F(ObjectsTest, SetReturnsAfterItsWait) {
    Play("@gra A_BG\n@sleep 60\n@obj_load 3,OB1\n!V001=1\n");
    const std::uint64_t before = game->platform().NowMs();
    // Run one more line by hand: the wait is its duration.
    engine().commands.Dispatch("@obj_set 3,0,0,200");
    EXPECT_EQ(game->platform().NowMs() - before, 200u);
}

TEST_F(ObjectsTest, AWaitLongerThanAnEffectStepIsCutToOneWithAWarning) {
    Play("@gra A_BG\n@sleep 60\n@obj_load 3,OB1\n!V001=1\n");
    // Nothing ends an object's wait early: 2^31 - 1 ms would hold the game
    // for weeks.
    for (const char* line :
         {"@obj_set 3,0,0,2147483647", "@obj_fix 3,0,0,2147483647", "@obj_era 3,0,0,2147483647"}) {
        // Cleared so that the warning must come from this command and not from the one before it.
        game->diagnostics.messages.clear();
        const std::uint64_t before = game->platform().NowMs();
        engine().commands.Dispatch(line);
        EXPECT_EQ(game->platform().NowMs() - before, 10000u) << line;
        EXPECT_TRUE(game->diagnostics.Contains("obj: the wait of 2147483647 ms")) << line;
    }
}

TEST_F(ObjectsTest, FixStampsIntoTheScreenSurfaceToo) {
    Play("@gra A_BG\n@sleep 60\n@OBJ_LOAD 1,OB2\n@obj_fix 1,10,10\n!V001=1\n");
    ASSERT_TRUE(engine().effectSet.objects.Entry(1)->loaded);
    EXPECT_EQ(At(engine().display.Visible(), 20, 20), 150);
    // This is where fix and set differ: after @obj_set the same surface still holds the
    // background's 200.
    EXPECT_EQ(At(engine().scene.screen, 20, 20), 150);
}

TEST_F(ObjectsTest, BufferedStampsAppearInOneUpdate) {
    Play(
        "@gra A_BG\n@sleep 60\n@obj_load 1,OB1\n@obj_load 2,OB2\n!V001=1\n@obj_b_make\n"
        "@obj_b_reset\n@obj_b_set 1,10,10\n@obj_b_set 2,300,10\n!V002=1\n@obj_b_show\n"
        "!V003=1\n");
    EXPECT_EQ(game->V(3), 1);
    // The last update shows both; the one before it neither.
    ASSERT_GE(shown.size(), 2u);
    const Surface& last = shown.back().second;
    EXPECT_EQ(At(last, 20, 20), 100);
    EXPECT_EQ(At(last, 310, 20), 150);
    // Had @obj_b_set presented anything by itself, one of the stamps would already be in this
    // frame.
    const Surface& before = shown[shown.size() - 2].second;
    EXPECT_EQ(At(before, 20, 20), 200);
    EXPECT_EQ(At(before, 310, 20), 200);
}

TEST_F(ObjectsTest, EntriesThatAreNotLoadedOrOutsideTheTableDoNothing) {
    Play(
        "@gra A_BG\n@sleep 60\n@obj_set 4,0,0\n@obj_load 40,OB1\n@obj_set 40,0,0\n"
        "@obj_b_set 1,0,0\n@obj_del 1\n!V001=1\n");
    // Reached only if none of the ignored commands stopped the script.
    EXPECT_EQ(game->V(1), 1);
    EXPECT_EQ(At(engine().display.Visible(), 5, 5), 200);
    EXPECT_EQ(engine().effectSet.objects.Entry(40), nullptr);
}

TEST_F(ObjectsTest, EraseShowsTheScreenSurfaceWhereTheObjectWas) {
    Play("@gra A_BG\n@sleep 60\n@obj_load 3,OB1\n@obj_set 3,100,50\n@obj_era 3,100,50\n!V001=1\n");
    // @obj_set never wrote to the screen surface, so the background's 200 is still there to be
    // brought back.
    EXPECT_EQ(At(engine().display.Visible(), 110, 60), 200);
    EXPECT_FALSE(engine().effectSet.objects.Entry(3)->shownAt);
}

TEST_F(ObjectsTest, TheMeterShowsTheSelectedVariableAndAChangeBlinksFiveTimes) {
    Play("!S004=1\n!V800=5\n!V805=7\n@gra A_BG\n@sleep 60\n!V001=1\n");
    Meter& meter = engine().effectSet.meter;
    // V800 holds 5, which selects V805, and the 7 stored there is the frame to show.
    EXPECT_EQ(meter.ShownFrame(), 7);
    EXPECT_EQ(MeterFrameOf(At(engine().scene.screen, 700, 50)), 7);
    shown.clear();
    // Changed behind the script's back: the meter goes on showing 7 until @chgprm notices the
    // difference.
    engine().state.variables.V(805) = 3;
    const std::uint64_t before = game->platform().NowMs();
    engine().commands.Dispatch("@chgprm");
    EXPECT_EQ(game->platform().NowMs() - before, 1000u);
    std::vector<int> frames;
    for (const auto& [at, display] : shown)
        frames.push_back(MeterFrameOf(At(display, 700, 50)));
    // Ten frames, 7 and 3 in turn; the first 7 is what the window shows
    // already, so it is not presented again.
    EXPECT_EQ(frames, (std::vector<int>{3, 7, 3, 7, 3, 7, 3, 7, 3}));
    EXPECT_EQ(game->V(805), 3);
    EXPECT_EQ(meter.ShownFrame(), 3);
    // No change: nothing happens.
    shown.clear();
    engine().commands.Dispatch("@chgprm");
    EXPECT_TRUE(shown.empty());
}

TEST_F(ObjectsTest, AMeterValueOutsideItsFramesShowsFrameZero) {
    Play("!S004=1\n!V800=5\n!V805=12\n@gra A_BG\n@sleep 60\n!V001=1\n");
    // The sheet has frames 0 to 10, so 12 lies outside it.
    EXPECT_EQ(engine().effectSet.meter.ShownFrame(), 0);
    EXPECT_EQ(MeterFrameOf(At(engine().scene.screen, 700, 50)), 0);
    EXPECT_NE(StateDumpJson(engine()).find("\"meter\": 0, \"meterFrame\": 0"), std::string::npos);
}

TEST_F(ObjectsTest, TheMeterIsOffWithoutS004OrVariable800) {
    Play("!V800=5\n!V805=7\n@gra A_BG\n@sleep 60\n!V001=1\n");
    EXPECT_EQ(engine().effectSet.meter.ShownFrame(), 0);
    // ShownFrame also gives 0 for a meter that really shows frame 0; the untouched 200 is what
    // proves that nothing was drawn.
    EXPECT_EQ(At(engine().scene.screen, 700, 50), 200);
}

}  // namespace
}  // namespace varnok
