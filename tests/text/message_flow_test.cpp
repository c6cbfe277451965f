/*
 * Plays short scripts on the fixture's game and checks how text is typed, paused, skipped and
 * logged. Time is the platform's virtual clock, which moves as the tests call RunFor, so pauses
 * can be measured in milliseconds. Row 0 belongs to the speaker's name, so message text is read
 * from row 1. The scripts end their pages with a "\" wait, which keeps the text on the page while
 * it is checked.
 */
#include <gtest/gtest.h>

#include "text/TextFixture.hpp"

namespace varnok {
namespace {

using test::TextGame;

// Runs the game in small steps until `done` holds or `limitMs` passes;
// returns the virtual time it took.
template <class Done>
std::uint64_t RunUntil(TextGame& text, Done done, std::uint64_t limitMs = 20000) {
    // Reaching the limit is not reported as a failure; the caller notices it by the time returned
    // or by its next check. The result can overshoot by about one step of 5 ms.
    const std::uint64_t start = text.game().platform().NowMs();
    while (!done() && text.game().platform().NowMs() - start < limitMs)
        text.game().RunFor(5);
    return text.game().platform().NowMs() - start;
}

TEST(TypeText, PercentPausesTenTicksOrItsNumberAndTypesNothing) {
    struct Case {
        const char* script;
        const char* row;
        std::uint64_t pauseMs;
    };
    // A tick is 55 ms: 10 ticks make 550 and 3 make 165. A zero is not taken as a count, so "%0"
    // pauses the full ten ticks and the 0 is typed as text.
    for (const Case& c :
         {Case{"あ%い", "あい", 550}, Case{"あ%3い", "あい", 165}, Case{"あ%0い", "あ0い", 550}}) {
        SCOPED_TRACE(c.script);
        TextGame text(std::string(c.script) + "\n\\\n");
        text.game().Start();
        RunUntil(text, [&] { return text.Row(1) == "あ"; });
        // あ is three bytes in UTF-8, so a longer row means that the next character has appeared.
        // The time therefore includes the typing delay as well as the pause, hence the wider upper
        // margin.
        const std::uint64_t took = RunUntil(text, [&] { return text.Row(1).size() > 3; });
        EXPECT_GE(took, c.pauseMs - 10);
        EXPECT_LE(took, c.pauseMs + 110);
        RunUntil(text, [&] { return static_cast<int>(text.engine().state.pacing.waitKind) != 0; });
        EXPECT_EQ(text.Row(1), c.row);
    }
}

TEST(TypeText, DelayZeroAndAClickShowTheRestAtOnce) {
    TextGame instant("[delay 0]あいうえ\n\\\n");
    instant.game().Start();
    // A single pass, with no time passing, must already show the whole line.
    instant.engine().interpreter.Run();
    EXPECT_EQ(instant.Row(1), "あいうえ");

    TextGame typed("あいうえ\n\\\n");
    typed.game().Start();
    typed.engine().interpreter.Run();
    EXPECT_EQ(typed.Row(1), "あ");  // one character per pass
    typed.game().Click();
    typed.game().RunFor(30);
    EXPECT_EQ(typed.Row(1), "あいうえ");
}

TEST(TypeText, FlagTwentyEightReplacesTheSlotMarkButNotTheTag) {
    // Both marks name slot 1, but with the flag set the full-width one gives a fixed word while
    // the tag still gives the slot's text.
    TextGame text("!F028=1\n[delay 0]＄１\n[delay 0][$1]\n\\\n");
    text.game().Start();
    text.game().RunFor(1000);
    EXPECT_EQ(text.Row(1), "へたれ");
    EXPECT_EQ(text.Row(2), "山田");
}

TEST(TypeText, ExpressionTagInsertsTheValue) {
    TextGame text("!V001=41\n[delay 0]値[?V001+1]です\n\\\n");
    text.game().Start();
    text.game().RunFor(1000);
    EXPECT_EQ(text.Row(1), "値42です");
}

TEST(TypeText, KeepPageMarkWaitsMidLineThenGoesOnInTheSameLine) {
    TextGame text("[delay 0]あ〓い\n\\\n");
    text.game().Start();
    text.game().RunFor(500);
    EXPECT_EQ(static_cast<int>(text.engine().state.pacing.waitKind), 2);
    EXPECT_EQ(text.Row(1), "あ");
    text.game().Click();
    text.game().RunFor(500);
    EXPECT_EQ(text.Row(1), "あい");

    // With the mark at the start of a line, the assignment behind it shows that the script goes on
    // after the click.
    TextGame atStart("〓\n!V001=1\n\\\n");
    atStart.game().Start();
    atStart.game().RunFor(500);
    EXPECT_EQ(static_cast<int>(atStart.engine().state.pacing.waitKind), 2);
    atStart.game().Click();
    atStart.game().RunFor(500);
    EXPECT_EQ(atStart.game().V(1), 1);
}

TEST(TypeText, OpenTriangleClearsAtOnceFilledTriangleWaitsThenClears) {
    TextGame clear("[delay 0]あ▽い\n[delay 0]う\n\\\n");
    clear.game().Start();
    clear.game().RunFor(1000);
    EXPECT_EQ(clear.Row(1), "う");  // "い" was dropped with the rest of the line

    TextGame wait("[delay 0]あ▼い\n[delay 0]う\n\\\n");
    wait.game().Start();
    wait.game().RunFor(1000);
    EXPECT_EQ(static_cast<int>(wait.engine().state.pacing.waitKind), 1);
    EXPECT_EQ(wait.Row(1), "あ");
    wait.game().Click();
    wait.game().RunFor(1000);
    EXPECT_EQ(wait.Row(1), "う");
}

TEST(AutoMode, ThirtySixCharactersAtSpeedFourWaitTwelveTicks) {
    TextGame text("!S026=4\n[delay 0]" + std::string(36, 'a') + "\n\\\n!V001=1\n");
    text.game().Start();
    // The clock is read from the moment the wait begins, so typing time is not counted.
    RunUntil(text, [&] { return text.engine().state.pacing.waitKind == WaitKind::ClearPage; });
    EXPECT_EQ(text.engine().typing.autoWaitTicks, 12);
    const std::uint64_t waited = RunUntil(text, [&] { return text.game().V(1) == 1; });
    // Twelve ticks are 660 ms; the bounds of 605 and 755 allow one tick either way, plus 40 ms for
    // the steps.
    EXPECT_GE(waited, 11 * 55);
    EXPECT_LE(waited, 13 * 55 + 40);
}

TEST(SkipMode, PassesKeepPageWaitsAndPauses) {
    TextGame text("あ%50い[wait 100]う\n=\n!V001=1\n\\\n");
    text.game().Start();
    text.engine().shell.skipMode = 1;
    // The 50-tick pause alone would take 2750 ms, so reaching the assignment within 200 ms proves
    // it was skipped.
    text.game().RunFor(200);
    EXPECT_EQ(text.game().V(1), 1);
    EXPECT_EQ(text.Row(1), "");  // the "\" wait cleared the page at once
}

TEST(Backlog, LinesOfTextNamesAndVoicesAreLogged) {
    TextGame text(">ハル\n[delay 0]あ◆い\n@cv V001\n\\\n");
    text.game().Start();
    text.game().RunFor(1000);
    const Backlog& log = text.engine().state.backlog;
    ASSERT_GE(log.LineIndex(), 3);
    // Compared with RowText and not Row, because the log holds Shift JIS and Row converts to
    // UTF-8.
    EXPECT_EQ(log.Line(0), text.engine().state.page.RowText(0));
    EXPECT_EQ(log.Line(1), "\x82\xa0\x82\xa2");  // あい: the diamond is typed, not logged
    EXPECT_EQ(log.Line(2), "@V001");
    EXPECT_EQ(text.engine().state.message.lastVoice.View(), "V001");
    // No click has been sent, so the page is recorded before the reader leaves it.
    EXPECT_EQ(text.engine().state.pageHistory.Count(), 1);
    EXPECT_EQ(text.engine().state.pageHistory.At(0).voices.View(), "V001 ");
}

}  // namespace
}  // namespace varnok
