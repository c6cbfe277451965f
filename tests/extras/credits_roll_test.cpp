/*
 * Runs the @roll and @sroll commands in a whole game on simulated time and checks how long they
 * take, what they draw and what state they leave. The main scripts set V001 to 1 after the
 * command, so a test steps the game until that variable changes or a time limit passes. Durations
 * are compared with an allowance, as the game is stepped 50 ms at a time.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Sha256.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// Plays `roll` (the "credits" data script) from the main script and returns
// how long the roll took, to the 50 ms the test steps by.
struct RollGame {
    explicit RollGame(const std::string& roll, const std::string& main = "@roll credits\n!V001=1\n")
        : game({{"main", main}, {"credits", roll}}) {
        test::WriteMediaArchive(
            game.folder / "vk_gra.vnk",
            {{"A_BG", test::LiteralPackedPicture(test::SolidPicture(800, 600, 10, 20, 30))}});
        game.Start();
    }
    // A confirmed quit closes the game before V001 is set, so Closed() has to end the loop as
    // well; the limit stops a roll that hangs.
    std::uint64_t RunToEnd(std::uint64_t limitMs = 30000) {
        const std::uint64_t start = game.platform().NowMs();
        while (game.V(1) == 0 && !game.engine().Closed() &&
               game.platform().NowMs() - start < limitMs)
            game.RunFor(50);
        return game.platform().NowMs() - start;
    }
    TestGame game;
};

TEST(CreditsRoll, EachWaitMeasuresFromTheResetOrWaitBeforeIt) {
    // Waits count tenths of a second. After RESET at 0, WAIT 30 ends at 3 s and WAIT 60 at 3 + 6 =
    // 9 s. In the last case HOOK acts as another RESET at 1 s, and the second WAIT 10 ends at 2 s.
    struct Case {
        const char* roll;
        std::uint64_t expectedMs;
    } cases[] = {
        {"@WAIT 50\n", 0},  // before any RESET the base is 0: over at once
        {"@RESET\n@WAIT 30\n@WAIT 60\n", 9000},
        // The fade between the waits counts against the second one.
        {"@RESET\n@WAIT 30\n@GRA A_BG\n@WAIT 60\n", 9000},
        {"*RESET\n*WAIT 10\n*HOOK\n*WAIT 10\n", 2000},
    };
    for (const Case& c : cases) {
        RollGame roll(c.roll);
        const std::uint64_t took = roll.RunToEnd();
        EXPECT_GE(took, c.expectedMs) << c.roll;
        EXPECT_LE(took, c.expectedMs + 200) << c.roll;
        EXPECT_EQ(roll.game.engine().state.pacing.screenMode, ScreenMode::Story) << c.roll;
    }
}

TEST(CreditsRoll, ABlockFadedInAndOutLeavesTheSceneAndRunsInScreenModeThree) {
    RollGame roll("@GRA A_BG,0\n夜明けの灯台\n制作　灯台守\n@PUT 1\n@RESET\n@WAIT 5\n@ERA 1\n");
    bool sawText = false, sawCreditsMode = false;
    roll.game.platform().onPresent = [&](const Surface& shown) {
        sawCreditsMode |= roll.game.engine().state.pacing.screenMode == ScreenMode::Credits;
        // A_BG has blue 10, so a blue byte of 255 is text at full strength.
        for (int y = 200; y < 600 && !sawText; ++y)
            for (int x = 200; x < 600; ++x)
                if (shown.Row(y)[x * 3] == 255) sawText = true;
    };
    roll.RunToEnd();
    // The callback refers to locals of this test that are destroyed before `roll`, so it is taken
    // off first.
    roll.game.platform().onPresent = nullptr;
    EXPECT_TRUE(sawText);
    EXPECT_TRUE(sawCreditsMode);
    const Engine& engine = roll.game.engine();
    EXPECT_EQ(Sha256Hex(engine.display.Visible().Bytes()), Sha256Hex(engine.scene.scene.Bytes()));
    // Red 30 is A_BG, which rules out two equally blank pictures.
    EXPECT_EQ(engine.display.Visible().Row(300)[300 * 3 + 2], 30);
}

TEST(CreditsRoll, TheQuitQuestionPausesTheRollAndEndsItWhenConfirmed) {
    for (const bool quit : {false, true}) {
        RollGame roll("@RESET\n@WAIT 20\n@WAIT 20\n");
        InputEvent close;
        close.kind = InputEvent::Kind::Close;
        // The close request comes during the first 2 s wait. Refused, the roll still takes its
        // full 4 s; confirmed, it ends well before that wait would.
        roll.game.platform().Schedule(roll.game.platform().NowMs() + 500, close);
        bool asked = false;
        roll.game.platform().confirmActor = [&](std::string_view, std::string_view) {
            asked = true;
            // Paused while the question is shown.
            EXPECT_TRUE(roll.game.engine().credits.Paused());
            return quit;
        };
        const std::uint64_t took = roll.RunToEnd(6000);
        EXPECT_TRUE(asked);
        if (quit) {
            EXPECT_TRUE(roll.game.engine().Closed());
            EXPECT_LT(took, 1000u);
        } else {
            EXPECT_EQ(roll.game.V(1), 1);
            EXPECT_GE(took, 4000u);
            EXPECT_FALSE(roll.game.engine().credits.Paused());
        }
    }
}

// The lines "行1" .. "行N" of an "sroll" script.
std::string ScrollText(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "行" + std::to_string(i) + "\n";
    return text + "}\n";
}

TEST(TextScroll, RisesOnePixelAFrameAndAClickEndsItOnlyOnceTheGameWasCleared) {
    // Lines are 24 rows high and the first 240 rows need no scrolling, so 30 lines take 30 * 24 -
    // 240 = 480 frames of 30 ms, or 14.4 s. A click at 1000 ms cuts that short once E999 is set.
    struct Case {
        int lines;
        bool cleared;
        bool click;
        std::uint64_t atLeastMs, atMostMs;
    } cases[] = {
        {10, false, false, 0, 100},  // 240 rows: its only frame, then done
        {30, false, false, 480 * 30, 480 * 30 + 200},
        {30, false, true, 480 * 30, 480 * 30 + 200},  // E999 clear: the click does nothing
        {30, true, true, 1000, 1300},
    };
    for (const Case& c : cases) {
        TestGame game({{"main", std::string(c.cleared ? "!E999=1\n" : "") + "@sroll\n!V001=1\n"},
                       {"sroll", ScrollText(c.lines)}});
        // The scroll runs inside its command: everything is set up before
        // the game starts, and times count from the start.
        bool locked = false;
        game.platform().onPresent = [&](const Surface&) {
            // Kept true once seen, since the toolbar is available again by the time the loop ends.
            locked |= !game.engine().availability.toolbar;
        };
        if (c.click) {
            InputEvent down;
            down.kind = InputEvent::Kind::MouseDown;
            down.x = 400;
            down.y = 300;
            game.platform().Schedule(1000, down);
        }
        game.Start();
        while (game.V(1) == 0 && game.platform().NowMs() < 30000)
            game.RunFor(50);
        game.platform().onPresent = nullptr;
        const std::uint64_t took = game.platform().NowMs();
        EXPECT_GE(took, c.atLeastMs) << c.lines << " lines";
        EXPECT_LE(took, c.atMostMs) << c.lines << " lines";
        EXPECT_TRUE(locked) << "the toolbar and menus are locked while it runs";
        EXPECT_TRUE(game.engine().availability.toolbar);
        EXPECT_EQ(game.engine().state.pacing.screenMode, ScreenMode::Story);
    }
}

}  // namespace
}  // namespace varnok
