/*
 * Tests how the interpreter moves through a script: which lines it passes over, which end a call
 * to Run, and how waits, clicks and calls let it go on. Tests that call Run directly check how
 * much one call does; those that use RunFor let the game's idle passes call it as the clock
 * advances. As elsewhere, the scripts set variables to show which lines were reached.
 */
#include <gtest/gtest.h>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// A lone "}" is passed over as well, so a single call reaches the end of the script.
TEST(Interpreter, LabelsAndCommentsEndInOneCall) {
    TestGame game({{"main", ":a\n;comment\n:b\n}\n;x\n"}});
    game.Start();
    game.engine().interpreter.Run();
    EXPECT_GE(game.engine().state.script.readOffset, game.engine().state.script.size);
}

TEST(Interpreter, BlankLinesMoveTheCursorDown) {
    TestGame game({{"main", ":a\n\n\n!V001=1\n"}});
    game.Start();
    game.engine().interpreter.Run();
    // Two blank lines give row 2; the label adds none.
    EXPECT_EQ(game.engine().state.page.row, 2);
    EXPECT_EQ(game.V(1), 1);
}

TEST(Interpreter, PlainBlocksDoNotNestAndNamedBlocksMatchWithoutCase) {
    // The first "{" skips to the very next "}", ignoring the "{" between, so V003 is reached. The
    // named block is skipped too, although V001==0 holds: outside a switch the condition isn't
    // looked at. It ends at "}:PART", whatever the case.
    TestGame game({{"main",
                    "{\n!V001=1\n{\n!V002=1\n}\n!V003=1\n"
                    "{:Part(V001==0)\n!V004=1\n}:PART\n!V005=1\n"
                    "{:nowhere\n!V006=1\n"}});
    game.Start();
    game.engine().interpreter.Run();
    EXPECT_EQ(game.V(1), 0);
    EXPECT_EQ(game.V(2), 0);
    EXPECT_EQ(game.V(3), 1);
    EXPECT_EQ(game.V(4), 0);
    EXPECT_EQ(game.V(5), 1);
    EXPECT_EQ(game.V(6), 0);  // a named block without its end ends the script
    EXPECT_EQ(game.engine().state.script.readOffset, kPastEndOfScript);
}

TEST(Interpreter, WaitLinesSetTheirWaitKindAndAClickEndsIt) {
    struct Case {
        const char* line;
        int kind;
        bool pageCleared;
    } cases[] = {{"\\", 1, true}, {"~", 4, true}, {"+", 5, true}, {"=", 2, false}};
    for (const auto& c : cases) {
        // The blank line in front moves the cursor to row 1. Without it the row would be 0 either
        // way, and a cleared page could not be told from a kept one.
        TestGame game({{"main", std::string("\n") + c.line + "\n!V001=7\n"}});
        game.Start();
        game.engine().interpreter.Run();
        EXPECT_EQ(static_cast<int>(game.engine().state.pacing.waitKind), c.kind) << c.line;
        EXPECT_EQ(game.V(1), 0);
        // Time alone must not end these waits, whatever their kind.
        game.RunFor(200);
        EXPECT_EQ(static_cast<int>(game.engine().state.pacing.waitKind), c.kind)
            << "waits for the click";
        game.Click();
        game.RunFor(100);
        EXPECT_EQ(static_cast<int>(game.engine().state.pacing.waitKind), 0) << c.line;
        EXPECT_EQ(game.engine().state.page.row == 0, c.pageCleared) << c.line;
        EXPECT_EQ(game.V(1), 7) << c.line;
    }
}

TEST(Interpreter, SkipModePassesTextAndProvisionalWaitsInOneCall) {
    TestGame game({{"main", "一行目\n=\n二行目\n!V001=1\n"}});
    game.Start();
    // With skip mode off, the first text line alone would end the call, and "=" would wait for a
    // click.
    game.engine().shell.skipMode = 1;
    game.engine().interpreter.Run();
    EXPECT_EQ(static_cast<int>(game.engine().state.pacing.waitKind), 0);
    EXPECT_EQ(game.V(1), 1);
}

TEST(Interpreter, OutsideSkipModeEachTextLineEndsTheCall) {
    TestGame game({{"main", "一行目\n二行目\n!V001=1\n"}});
    game.Start();
    game.engine().settings.delay = 1;  // lines shown whole, not typed out
    game.engine().interpreter.Run();
    // Two text lines take two calls; the third call gets to the assignment.
    game.engine().interpreter.Run();
    EXPECT_EQ(game.V(1), 0);
    game.engine().interpreter.Run();
    EXPECT_EQ(game.V(1), 1);
}

TEST(Interpreter, TraceModeRunsOneLinePerClick) {
    TestGame game({{"main", "!V001=1\n!V002=1\n"}});
    game.Start();
    // Must be on before the first idle pass, or both lines would run at once. After each line the
    // interpreter sleeps with -1, which lasts until a click.
    game.engine().interpreter.traceMode = true;
    game.RunFor(500);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.V(2), 0);
    EXPECT_EQ(game.engine().shell.sleepCounter, -1);
    game.Click();
    game.RunFor(100);
    EXPECT_EQ(game.V(2), 1);
}

TEST(Interpreter, ALoopWithoutAWaitYieldsSoTheClockAndACloseGoOn) {
    TestGame game({{"main", ":a\n!V001=V001+1\n@go a\n"}});
    game.Start();
    game.engine().interpreter.Run();
    const int afterOneCall = game.V(1);
    EXPECT_GT(afterOneCall, 1000);
    // Each round of the loop takes more than one step, so the rounds in one call stay below the
    // step limit.
    EXPECT_LT(afterOneCall, Interpreter::kStepsPerCall) << "one call stops part way";
    game.RunFor(200);
    EXPECT_GT(game.V(1), afterOneCall) << "each idle pass goes on with the loop";
    EXPECT_GE(game.platform().NowMs(), 200u) << "and the run ends on time";
    // A request to close is noticed between calls; a call that never returned would leave the
    // window stuck.
    game.platform().terminationRequested = true;
    game.RunFor(100);
    EXPECT_TRUE(game.engine().Closed());
}

TEST(Interpreter, OverlongLineIsCutWithAWarningNamingScriptAndLine) {
    // The blanks push ";V003=3" beyond the longest line that is read. They are dropped from the
    // value in front, so V002 is still 2.
    const std::string longLine = "!V001=1;V002=2" + std::string(3000, ' ') + ";V003=3";
    TestGame game({{"main", ";one\n" + longLine + "\n!V004=4\n"}});
    game.Start();
    game.engine().interpreter.Run();
    EXPECT_EQ(game.V(2), 2);
    EXPECT_EQ(game.V(3), 0);  // beyond the cut
    // The line after the cut starts where it should: the rest of the long line is thrown away, not
    // read as a line of its own.
    EXPECT_EQ(game.V(4), 4);
    EXPECT_TRUE(game.diagnostics.Contains("\"main\" line 2"));
}

TEST(Interpreter, UnknownKeywordsAreSkipped) {
    // Such a line is passed over whether or not it has arguments, and the script goes on.
    TestGame game({{"main", "@nosuchthing 1\n@grax\n!V001=1\n"}});
    game.Start();
    game.engine().interpreter.Run();
    EXPECT_EQ(game.V(1), 1);
}

TEST(Interpreter, CalledScriptRunningOffItsEndReturnsToItsCaller) {
    // "sub" has no "@end"; running out of lines returns just the same. V001 is 1, not 2, so main
    // continued behind each call instead of from its start.
    TestGame game(
        {{"main", "@call sub\n!V001=V001+1\n@call sub\n!V002=1\n"}, {"sub", "!V010=V010+1\n"}});
    game.Start();
    game.RunFor(500);
    EXPECT_EQ(game.V(10), 2);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.V(2), 1);
    EXPECT_EQ(game.engine().state.callStack.depth, 0);
    EXPECT_EQ(game.engine().state.script.currentName.View(), "main");
}

}  // namespace
}  // namespace varnok
