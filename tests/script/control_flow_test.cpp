/*
 * Plays small scripts in a TestGame and reads the outcome from numbered variables. The scripts set
 * a variable on each path, so a 1 or 0 afterwards tells whether the path was taken. Most tests use
 * Played, which starts the game and lets it run until nothing more can happen; tests that need to
 * look between steps drive the interpreter, the clock and the clicks themselves. They cover jumps,
 * blocks and calls first, then single commands and the effects that draw on the display.
 */
#include <gtest/gtest.h>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// Runs "main" until it idles at its end.
struct Played {
    // The first script named "main" is where play starts; the others are reached by call or chain.
    // 2000 ms is ample for these scripts, none of which waits for a click.
    explicit Played(std::initializer_list<std::pair<std::string, std::string>> scripts)
        : game(scripts) {
        game.Start();
        game.RunFor(2000);
    }
    int V(int i) { return game.V(i); }
    TestGame game;
};

// Case is ignored, so "Trail " finds ":trail ", but the trailing blank is part of the name.
TEST(ControlFlow, GoFindsTheFirstLabelExactlyAsWritten) {
    Played p({{"main",
               "@go there\n!V001=1\n:there\n!V002=1\n@go Trail \n!V003=1\n:trail\n"
               "!V004=1\n:THERE\n!V005=1\n:trail \n!V006=1\n"}});
    EXPECT_EQ(p.V(1), 0);
    EXPECT_EQ(p.V(2), 1);
    EXPECT_EQ(p.V(3), 0);  // "Trail " with its blank skips the blank-less label
    EXPECT_EQ(p.V(4), 0);
    EXPECT_EQ(p.V(6), 1);
}

// A condition may be followed by a command or directly by a label name. "(V009==1)skip2" therefore
// jumps to ":skip2" with no "@go", and V004 stays 0. When the condition fails, play goes on with
// the next line.
TEST(ControlFlow, IfRunsTheGuardedCommandOrJumps) {
    Played p({{"main",
               "!V009=1\n@if (V009==1) !V001=5\n@if (V009==2) !V002=5\n"
               "@if (V009==1) @go skip\n!V003=1\n:skip\n@if (V009==1)skip2\n!V004=1\n:skip2\n"}});
    EXPECT_EQ(p.V(1), 5);
    EXPECT_EQ(p.V(2), 0);
    EXPECT_EQ(p.V(3), 0);
    EXPECT_EQ(p.V(4), 0);
}

TEST(ControlFlow, ComputedJumpSelectsAPlainBlockCase) {
    // Blocks are counted from 0, so "@cjmp 2" runs the third one and sets V003. Without a number
    // the command takes S006, here 1, which is the second block. 5 and -1 name no block and run
    // none.
    struct Case {
        const char* jump;
        int expected;  // which V was set, 0 for none
    } cases[] = {{"@cjmp 2", 3}, {"@cjmp 5", 0}, {"@cjmp 0", 1}, {"@cjmp -1", 0}, {"@cjmp", 2}};
    for (const auto& c : cases) {
        Played p({{"main", std::string("!S006=1\n") + c.jump +
                               "\n{\n!V001=1\n{\n!V002=1\n{\n!V003=1\n}\n!V010=1\n"}});
        // Checks all three, so that running on from the chosen block into the next one would fail
        // as well.
        for (int v = 1; v <= 3; ++v)
            EXPECT_EQ(p.V(v), v == c.expected ? 1 : 0) << c.jump << v;
        EXPECT_EQ(p.V(10), 1) << c.jump;  // always continues after the block
    }
}

TEST(ControlFlow, UnnamedSwitchTakesTheFirstMatchingCaseOrTheDefault) {
    // A "{" without a condition is the default. Cases are tried from the top, so the default
    // belongs last, as in the second script.
    Played first({{"main", "!V009=2\n@switch\n{\n!V001=1\n{(V009==2)\n!V002=1\n}\n!V010=1\n"}});
    EXPECT_EQ(first.V(1), 1);  // a leading default always wins
    EXPECT_EQ(first.V(2), 0);
    EXPECT_EQ(first.V(10), 1);

    Played matched(
        {{"main", "!V009=2\n@switch\n{(V009==1)\n!V001=1\n{(V009==2)\n!V002=1\n{\n!V003=1\n}\n"}});
    EXPECT_EQ(matched.V(1), 0);
    EXPECT_EQ(matched.V(2), 1);
    EXPECT_EQ(matched.V(3), 0);
}

// The name ties cases, default and end together: each carries ":sw", and only the second condition
// holds.
TEST(ControlFlow, NamedSwitchMatchesItsOwnCases) {
    Played p({{"main",
               "!V009=3\n@switch sw\n{:sw(V009==1)\n!V001=1\n{:sw(V009==3)\n!V002=1\n"
               "{:sw\n!V003=1\n}:sw\n!V010=1\n"}});
    EXPECT_EQ(p.V(1), 0);
    EXPECT_EQ(p.V(2), 1);
    EXPECT_EQ(p.V(3), 0);
    EXPECT_EQ(p.V(10), 1);
}

TEST(ControlFlow, CallWithLabelAndStringSlotThenEndReturns) {
    // The first call enters at ":second" and skips V010; the second takes the script's name from
    // slot 3 and starts at the top, where "@end" returns before ":second". V001 ends at 1, which
    // shows that main went on after each call and did not start over.
    Played p({{"main", "@call sub:second\n!V001=V001+1\n@string 3 sub\n@call $3\n!V002=1\n"},
              {"sub", "!V010=V010+1\n@end\n:second\n!V011=1\n@end\n"}});
    EXPECT_EQ(p.V(11), 1);
    EXPECT_EQ(p.V(10), 1);
    EXPECT_EQ(p.V(1), 1);
    EXPECT_EQ(p.V(2), 1);
    EXPECT_EQ(p.game.engine().state.callStack.depth, 0);
}

// A chain replaces the running script and drops the callers, so "other" plays at depth 0 and
// nothing leads back to main.
TEST(ControlFlow, ChainInsideACalledScriptEmptiesTheStack) {
    Played p({{"main", "@call sub\n!V001=1\n"},
              {"sub", "@chain other:go\n"},
              {"other", "!V002=1\n:go\n!V003=1\n@end\n!V004=1\n"}});
    EXPECT_EQ(p.V(1), 0);  // never returned to main
    EXPECT_EQ(p.V(2), 0);
    EXPECT_EQ(p.V(3), 1);
    EXPECT_EQ(p.V(4), 1);  // "end" at depth 0 only leaves an extra mode
    EXPECT_EQ(p.game.engine().state.callStack.depth, 0);
    EXPECT_EQ(p.game.engine().state.script.currentName.View(), "other");
}

TEST(ControlFlow, CallAtFullDepthIsRefused) {
    // Each level adds 1 to V001 before it calls the next. The refused call is just passed over, so
    // each level then runs off its end and returns, and main reaches V002.
    Played p({{"main", "@call deep\n!V002=1\n"}, {"deep", "!V001=V001+1\n@call deep\n"}});
    EXPECT_EQ(p.V(1), 9);  // nine nested calls, the tenth refused
    EXPECT_EQ(p.V(2), 1);  // and everything returned
    EXPECT_TRUE(p.game.diagnostics.Contains("nested 9 deep"));
}

TEST(Commands, SmallCommandsCarriedOutDirectly) {
    Played p({{"main",
               "@string 4 長い名前です\n@string x oops\n@title 第一章\n!V001=1\n@backto\n"
               "!F005=1;V010=9\n@rec\n@gameinit\n"}});
    auto& e = p.game.engine();
    // Slots and titles are held in Shift-JIS, so they are compared as bytes.
    EXPECT_EQ(e.state.variables.strings[4].View(),
              "\x92\xB7\x82\xA2\x96\xBC\x91\x4F\x82\xC5\x82\xB7");
    EXPECT_EQ(e.state.sceneTitle.View(), "\x91\xE6\x88\xEA\x8F\xCD");
    // S010 gets the offset where the "@backto" line itself begins, not the line after it.
    EXPECT_EQ(e.state.variables.S(10), static_cast<int>(e.mainScript.TextView().find("@backto")));
    // F005 and V010 were set in the script but are clear again at its end, while slot 4, the title
    // and S010 keep what they were given.
    EXPECT_FALSE(e.state.variables.f.Test(5));
    EXPECT_EQ(p.V(10), 0);
    EXPECT_EQ(e.state.variables.S(151), 1);
    EXPECT_EQ(e.state.recollectionReturn.View(), "main");
}

TEST(Commands, StringSlotsKeepAtMost63BytesWithoutSplittingACharacter) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "あ";
    // The text is 1 + 40*2 = 81 bytes long. The cut leaves 1 + 31*2 = 63, which falls between two
    // characters.
    Played p({{"main", "@string 0 x" + text + "\n"}});
    const auto slot = p.game.engine().state.variables.strings[0].View();
    EXPECT_EQ(slot.size(), 63u);  // "x" and 31 two-byte characters
}

TEST(Commands, SleepWaitsIdlePassesOrUntilAClick) {
    TestGame game({{"main", "@sleep 60\n!V001=1\n@sleep 15\n!V002=1\n"}});
    game.Start();
    game.engine().interpreter.Run();
    // The number is divided by 30 to give idle passes: 60 / 30 = 2. A result of 0 is stored as -1,
    // which no passing of time ends.
    EXPECT_EQ(game.engine().shell.sleepCounter, 2);
    game.RunFor(200);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.engine().shell.sleepCounter, -1);  // 15 / 30 = 0: until a click
    game.RunFor(1000);
    EXPECT_EQ(game.V(2), 0);
    game.Click();
    game.RunFor(100);
    EXPECT_EQ(game.V(2), 1);
    // S019 reads 1 once the click has ended the sleep.
    EXPECT_EQ(game.S(19), 1);
}

TEST(Commands, GameClearCountsUnderTheFixedKey) {
    TestGame game({{"main", "@gameclr\n@gameclr\n"}});
    game.Start();
    game.RunFor(200);
    EXPECT_EQ(game.S(100), 2);
    EXPECT_TRUE(game.engine().state.variables.e.Test(999));
    // The count is kept in the settings as well as in S100. The last argument is the value for an
    // absent entry, so a count that was never written fails here as 0.
    EXPECT_EQ(game.settings.Open("Software\\Owlgrove")->ReadInteger("lumo", "Clear", 0), 2);
}

// The blank belongs to the keyword: "@calcV002=3" is not recognised and leaves V002 at 0. A "*" in
// front works like "@".
TEST(Commands, KeywordsIgnoreCaseAndKeepTheirBlank) {
    Played p({{"main", "@CALC V001=3\n@calcV002=3\n*Calc V003=4\n"}});
    EXPECT_EQ(p.V(1), 3);
    EXPECT_EQ(p.V(2), 0);
    EXPECT_EQ(p.V(3), 4);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

TEST(Commands, MarkNotesReadPassagesAndStopsSkippingAtNewOnes) {
    test::TestGame game({{"main", "@mark 7\n@mark 7\n!V001=1\n@mark 80001\n"}});
    game.Start();
    auto& e = game.engine();
    // Skip mode and S060 are switched on first, since otherwise the test could not see that a new
    // mark turns them off.
    e.shell.skipMode = 1;
    e.state.variables.S(60) = 2;
    e.interpreter.Run();
    EXPECT_TRUE(e.state.readMarks.Test(7));
    EXPECT_TRUE(e.typing.readFlag);  // the second mark found it read
    EXPECT_EQ(e.shell.skipMode, 0);  // the first mark was new
    EXPECT_EQ(e.state.variables.S(60), 0);
    // Mark 80001 is not recorded, unlike 7.
    EXPECT_FALSE(e.state.readMarks.Test(80001));
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

TEST(Commands, SpecialEffectsDrawOnTheScreenAndRestoreIt) {
    test::TestGame game({{"main",
                          "@special 0\n!V001=1\n@special 1\n!V002=1\n@special 2,100,500,8\n"
                          "@special 2,1\n!V003=1\n"}});
    game.Start();
    auto& e = game.engine();
    e.scene.screen.Fill(160, 160, 160);
    e.display.Canvas().Fill(10, 20, 30);
    const auto presents = game.platform().presentCount;
    const auto start = game.platform().NowMs();
    // Run returns after each effect, so every call below plays one, and the variable set after an
    // effect changes only with the next call.
    e.interpreter.Run();  // the white flash
    EXPECT_EQ(game.platform().presentCount - presents, 14);
    // 14 pictures at 20 ms each make 280 ms.
    EXPECT_GE(game.platform().NowMs() - start, 280u);
    EXPECT_EQ(e.display.Visible().Row(300)[0], 10);  // restored
    const Point home = game.platform().windowPosition;
    e.interpreter.Run();  // the shake
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.platform().windowPosition.y, home.y);
    e.interpreter.Run();  // the letterbox
    // Row 99 drops from 160 to 80 and row 100 keeps its value; by row 500 the picture is dark
    // again. The numbers 100 and 500 are thus the edges of the untouched band.
    EXPECT_EQ(e.scene.screen.Row(99)[0], 80);
    EXPECT_EQ(e.scene.screen.Row(100)[0], 160);
    EXPECT_EQ(e.scene.screen.Row(500)[2], 80);
    // The darkened picture has already reached the window, with no further step by the script.
    EXPECT_EQ(game.platform().presented.Row(0)[1], 80);
    e.interpreter.Run();  // too few numbers: nothing
    // Still 80: a second darkening would have lowered it further.
    EXPECT_EQ(e.scene.screen.Row(0)[0], 80);
    e.interpreter.Run();
    EXPECT_EQ(game.V(3), 1);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

TEST(Commands, SepiaTurnsTheSceneAndFadesTheDisplayToIt) {
    test::TestGame game({{"main", "@special 3\n"}});
    game.Start();
    auto& e = game.engine();
    // Bytes are in the order blue, green, red. Grey 60 becomes 15, 45 and 60, that is 45 less
    // blue, 15 less green and red unchanged.
    e.scene.scene.Fill(30, 60, 90);  // grey 60
    e.display.Canvas().Fill(0, 0, 0);
    const auto start = game.platform().NowMs();
    e.interpreter.Run();
    // Three bytes a pixel, so byte 300 is pixel 100 of the row.
    const std::uint8_t* pixel = e.display.Visible().Row(100) + 300;
    EXPECT_EQ(pixel[0], 15);
    EXPECT_EQ(pixel[1], 45);
    EXPECT_EQ(pixel[2], 60);
    // The scene itself is changed too, not just the display, so later redraws stay in sepia.
    EXPECT_EQ(e.scene.scene.Row(0)[1], 45);
    // Weights 48, 56, ... 248: 26 frames of 20 ms.
    EXPECT_EQ(game.platform().NowMs() - start, 26u * 20u);
    EXPECT_FALSE(e.shell.engineBusy);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

// 57 of the 228 counted flags set: 25 percent, drawn in white ending at x 570.
TEST(Commands, CompletionDisplayDrawsTheShareOfSetFlags) {
    test::TestGame game({{"main", "@special 6\n"}});
    game.Start();
    auto& e = game.engine();
    // Flags 1 to 38 and 101 to 119 make 38 + 19 = 57, and 57 / 228 is a quarter. E000 below would
    // spoil the share if it were counted.
    for (int i = 1; i <= 38; ++i)
        e.state.variables.e.Set(i);
    for (int i = 101; i <= 119; ++i)
        e.state.variables.e.Set(i);
    e.state.variables.e.Set(0);  // not among them
    e.scene.screen.Fill(0, 0, 0);
    e.interpreter.Run();
    Surface expected(800, 600);
    const int width = e.textWindow.PlainTextWidth("25", 32);
    // Drawn with the same text routine, moved left by its own width so that it ends at x 570; the
    // test then depends on no particular font shapes.
    e.textWindow.DrawPlainText(expected, 570 - width, 12, "25", 32, 0xFFFFFF);
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 800 * 3; ++x) {
            // ASSERT ends the test at the first differing byte instead of reporting up to 144000
            // of them.
            ASSERT_EQ(e.display.Visible().Row(y)[x], expected.Row(y)[x])
                << "at " << x / 3 << ", " << y;
            inked += expected.Row(y)[x] != 0 ? 1 : 0;
        }
    // Two black pictures would also be equal, so this makes sure that something was drawn. It
    // counts bytes, not pixels.
    EXPECT_GT(inked, 100);
}

}  // namespace
}  // namespace varnok
