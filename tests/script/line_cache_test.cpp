/*
 * Checks that interpreter lines kept from an earlier pass give way when the script under them
 * changes: by another load, an edited source, new bytes in the buffer or a new size. The tests
 * share one pattern: put a script in place, let interpreter.Run make a pass, then read the
 * variables its lines wrote. The last two also switch lineCacheEnabled, so that running from the
 * cache and running from the text are held to the same results, the final one by driving two
 * engines in step over generated scripts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// Lines of the main script are worked out the first time they run. These
// tests change the script under the interpreter in every way the game does
// and check that no line ever runs as it was before the change.

void PutScript(Engine& engine, const std::string& text) {
    // This goes around LoadMainScript, so size, readOffset and needLine have to be set here along
    // with the bytes. The text is stored as given, so its lines must already end in NUL rather
    // than newline.
    engine.mainScript.Replace({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    engine.state.script.size = static_cast<std::int32_t>(text.size());
    engine.state.script.readOffset = 0;
    engine.state.script.needLine = true;
}

// In both scripts the @if starts at byte 8 and the @go at byte 30, so an entry kept by offset
// alone would fit either one. V003 stays 0 only if @go jumps over its assignment.
TEST(LineCache, ALoadedScriptWithTheSameLayoutRunsItsOwnLines) {
    // Same line lengths, so every line starts at the same offset in both.
    TestGame game({{"main", ":a\n"},
                   {"first", "!V001=1\n@if (V001==1) !V002=2\n@go end\n!V003=9\n:end\n"},
                   {"other", "!V001=5\n@if (V001==5) !V002=7\n@go fin\n!V003=8\n:fin\n"}});
    game.Start();
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.LoadMainScript("first"));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.V(2), 2);
    EXPECT_EQ(game.V(3), 0);
    ASSERT_TRUE(engine.LoadMainScript("other"));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 5);
    EXPECT_EQ(game.V(2), 7);
    EXPECT_EQ(game.V(3), 0) << "the label of the new script is found";
    // V001 has to fall from 5 back to 1, which fails if the lines of "other" are still in use.
    ASSERT_TRUE(engine.LoadMainScript("first"));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.V(2), 2);
}

TEST(LineCache, AScriptEditedAndReloadedUnderItsNameRunsTheEditedLines) {
    TestGame game({{"main", ":a\n"}, {"scene", "!V001=1\n@calc V002=V001+1\n"}});
    game.Start();
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.LoadMainScript("scene"));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(2), 2);
    // As the script editor saves it: a plain-text source read from now on.
    const auto source = game.folder / "scene.S";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // reload reads it.
    std::ofstream(source, std::ios::binary) << "!V001=4\n@calc V002=V001*3\n";
    engine.scripts.UseSource("scene", source);
    ASSERT_TRUE(engine.LoadMainScript("scene"));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 4);
    EXPECT_EQ(game.V(2), 12);
}

TEST(LineCache, NewTextPutIntoTheBufferIsReadAgain) {
    TestGame game({{"main", ":a\n"}});
    game.Start();
    Engine& engine = game.engine();
    // The length is passed because the literal holds NULs, at which a std::string built from the
    // pointer alone would stop. The 19 bytes are 9+6+3 for the three lines plus the literal's own
    // terminator.
    PutScript(engine, std::string("!V001=11\0@go x\0:x\0", 19));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 11);
    // Length and line offsets equal those of the first text, so only the replacement of the bytes
    // can show that the line at 0 is new.
    PutScript(engine, std::string("!V001=22\0@go y\0:y\0", 19));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 22);
}

TEST(LineCache, AChangedScriptSizeReadsTheLastLineAgain) {
    TestGame game({{"main", ":a\n"}});
    game.Start();
    Engine& engine = game.engine();
    PutScript(engine, std::string("!V001=12345\0", 12));
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 12345);
    // A restored game sets the size apart from the text: the line now ends
    // with the script.
    engine.state.script.size = 8;
    // The buffer still holds all 12 bytes. The first eight are "!V001=12", so the line now assigns
    // 12, while a line kept from the first pass would assign 12345 again.
    engine.state.script.readOffset = 0;
    engine.interpreter.Run();
    EXPECT_EQ(game.V(1), 12);
}

// The guarded command replaces the script while its own line is still being run. V002 staying 0
// shows that the old script's second line is not run after that.
TEST(LineCache, AGuardedChainLoadsTheNewScriptInTheMiddleOfTheLine) {
    TestGame game({{"main", ":a\n"},
                   {"first", "@if (V001==0) @chain other\n!V002=1\n"},
                   {"other", "!V003=7\n@if (V003==7) !V004=4\n"}});
    game.Start();
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.LoadMainScript("first"));
    engine.interpreter.Run();
    // With two passes before the checks, they hold whether the chained script starts in the pass
    // of the @chain or in the next.
    engine.interpreter.Run();
    EXPECT_EQ(game.V(2), 0);
    EXPECT_EQ(game.V(3), 7);
    EXPECT_EQ(game.V(4), 4);
}

TEST(LineCache, GuardedLinesLeaveTheLineBufferAsTheTextDoes) {
    struct Case {
        std::string script;
        std::string lineAfter;  // the line buffer when the pass ends
        int v1;
    };
    // The guarded part is 7+195=202 bytes, over the limit.
    const std::string longGuarded = "@if (V009==0) !V001=7" + std::string(195, ';');
    // The ")" stands at byte 12+200=212, past the limit.
    const std::string farClose = "@if (V009==0" + std::string(200, ' ') + ") !V001=8";
    // Where the guarded command runs, V001 changes and the pass goes on to the second line, whose
    // false condition leaves it in the buffer. Where it does not run, V001 stays 0 and the @if
    // line itself is still there.
    const Case cases[] = {
        {"@if (V009==0) @if (V008==0) !V001=3\n@if (V001==9) @go x\n", "@if (V001==9) @go x", 3},
        {"@if (V009==0)   !V001=4\n@if (V001==0) x\n", "@if (V001==0) x", 4},
        {"@if (V009==0 !V001=5\n@if (V001==9) @go x\n", "@if (V009==0 !V001=5", 0},
        {"@IF (v009==0) *calc v001=6\n*if (V001==9) x\n", "*if (V001==9) x", 6},
        // A guarded line of 200 bytes or a ")" past byte 204 is not run.
        {longGuarded + "\n:x\n", longGuarded, 0},
        {farClose + "\n:x\n", farClose, 0},
    };
    for (const auto& c : cases) {
        for (const bool cached : {true, false}) {
            TestGame game({{"main", c.script}});
            // Set before Start, so that no line runs under the other setting first.
            game.engine().interpreter.lineCacheEnabled = cached;
            game.Start();
            // V001 and the offset are put back so that the Run below covers the script from its
            // first line, whatever Start has already done.
            game.engine().state.variables.V(1) = 0;
            game.engine().state.script.readOffset = 0;
            game.engine().interpreter.Run();
            EXPECT_EQ(game.V(1), c.v1) << c.script << (cached ? " cached" : "");
            EXPECT_EQ(game.engine().state.script.Line(), c.lineAfter) << c.script;
        }
    }
}

// Scripts made of control lines, run with and without the cache: every
// pass must leave the same banks, position and line buffer.
class ControlScripts {
  public:
    explicit ControlScripts(unsigned seed) : engine_(seed) {}

    std::string Next() {
        static const std::vector<std::string> lines = {
            "!V001=V001+1",
            "!v002 = V002+R7;V003=V001*3%5",
            "@if (V002>3) !V003=V003+R5",
            "@if (V009<40) @go top",
            "@if (V001==2) @if (V002!=0) @calc V005=V005+1",
            "@if (V001>1&V002<3|V003==1) !F010=1",
            "@if (F010==1) @go middle",
            "@if (V004==0) middle",
            "@if (V004==1) nowhere",
            "@IF (v001==1) !v006=2",
            "*calc V007=V007-1;S028=0",
            "@calc V008=T0042+E005",
            "@go missing",
            "@go top",
            ":middle",
            ";comment",
            "{",
            "}",
            "{:part(V001==1)",
            "}:PART",
            "@cjmp V001%3",
            "@switch",
            "{(V002==1)",
            "@if V001==1 !V010=1",
            "@if (V001==1)",
            "@if (R3==1) !V011=V011+1",
            "!X001=R9;V012=R4",
            "@gameinit",
            "@backto",
            "@if (V001==3) @cjmp",
            "!V004=V001%2",
            "@string 3 text",
            "@if (V001==1) !V014=1" + std::string(195, ';'),
            "!V013=V013+1" + std::string(2100, ';'),  // cut to the line buffer
        };
        // V009 counts the times the top is passed, which is what ends the loop of "@if (V009<40)
        // @go top".
        std::string script = ":top\n!V009=V009+1\n";
        const int count = std::uniform_int_distribution<int>(3, 18)(engine_);
        for (int i = 0; i < count; ++i)
            script +=
                lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(engine_)] +
                "\n";
        return script;
    }

  private:
    // The seed fixes the engine's output but not how a standard library's distributions use it, so
    // scripts can differ between platforms; the failure messages therefore print the script.
    std::mt19937 engine_;
};

std::string Nul(std::string text) {
    for (char& c : text)
        if (c == '\n') c = '\0';
    return text;
}

TEST(LineCache, ControlLinesRunAsFromTheirTextWithAndWithoutTheCache) {
    TestGame cachedGame({{"main", ":a\n"}}), textGame({{"main", ":a\n"}});
    cachedGame.Start();
    textGame.Start();
    Engine& cached = cachedGame.engine();
    Engine& text = textGame.engine();
    text.interpreter.lineCacheEnabled = false;
    ControlScripts scripts(7);
    for (int round = 0; round < 40; ++round) {
        const std::string script = Nul(scripts.Next());
        // Both engines begin a round from the same cleared banks, random seed and empty call
        // stack, so nothing from the round before, such as a return position for @backto, carries
        // over.
        for (Engine* engine : {&cached, &text}) {
            PutScript(*engine, script);
            engine->state.variables.ClearValues();
            engine->state.variables.f.ClearAll();
            engine->random.Seed(static_cast<std::uint32_t>(round));
            engine->state.callStack.depth = 0;
        }
        // A script may jump back for ever, hence the limit of 30 passes. Testing only the cached
        // engine's offset is enough, as the assertion below keeps the other one equal.
        for (int pass = 0; pass < 30 && cached.state.script.readOffset < cached.state.script.size;
             ++pass) {
            cached.interpreter.Run();
            text.interpreter.Run();
            const ScriptPosition& a = cached.state.script;
            const ScriptPosition& b = text.state.script;
            // ASSERT rather than EXPECT: once the engines differ, later passes would only repeat
            // the first difference.
            ASSERT_EQ(a.readOffset, b.readOffset) << script << " pass " << pass;
            ASSERT_EQ(a.lineOffset, b.lineOffset) << script;
            ASSERT_EQ(a.Line(), b.Line()) << script;
            ASSERT_EQ(cached.state.variables.store, text.state.variables.store) << script;
            ASSERT_EQ(cached.state.variables.f.Bytes(), text.state.variables.f.Bytes()) << script;
            ASSERT_EQ(cached.random.SeedValue(), text.random.SeedValue()) << script;
        }
    }
}

}  // namespace
}  // namespace varnok
