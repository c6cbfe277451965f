/*
 * Checks the parsing and arithmetic behind the credits roll, text scroll and end roll without
 * starting a game. Script text passes through DataScriptBytes(), which puts a NUL in place of each
 * line end, and then through a parser; the resulting steps are checked directly or applied in
 * order to a RollBlock. The layout and timing functions take plain numbers, so their results can
 * be worked out by hand from line heights of 32 rows in the rolls and 24 in the text scroll.
 */
#include <gtest/gtest.h>

#include <string>

#include "extras/format/CreditsRollLayout.hpp"
#include "extras/format/CreditsRollScript.hpp"
#include "extras/format/DataScriptText.hpp"
#include "extras/format/TextScrollScript.hpp"

namespace varnok {
namespace {

using test::DataScriptBytes;

std::vector<RollStep> Steps(const std::string& text) {
    return ParseCreditsRoll(DataScriptBytes(text));
}

// Parses one line that must give a single step of type T. On a mismatch it records a failure and
// returns an empty T instead of calling std::get, which would throw for the wrong alternative, so
// the caller's checks still run.
template <typename T>
T Only(const std::string& line) {
    const auto steps = Steps(line);
    EXPECT_EQ(steps.size(), 1u) << line;
    if (steps.size() != 1 || !std::holds_alternative<T>(steps[0])) {
        ADD_FAILURE() << line;
        return T{};
    }
    return std::get<T>(steps[0]);
}

TEST(CreditsRollScript, KeywordsAndTheirArguments) {
    // Keywords work after * or @, in either case, with a space or tab before the argument and a
    // trailing carriage return ignored; a negative wait becomes 0, and hook gives the same step as
    // reset.
    EXPECT_EQ(Only<RollMusic>("*MUSIC 12").track, 12);
    EXPECT_EQ(Only<RollWait>("@wait\t30").tenths, 30);
    EXPECT_EQ(Only<RollWait>("*WAIT -4").tenths, 0);
    const RollWindow win = Only<RollWindow>("*WIN 100, 50, 700, 450");
    EXPECT_EQ(win.left, 100);
    EXPECT_EQ(win.bottom, 450);
    EXPECT_EQ(Only<RollPut>("*PUT 0").mode, RollPut::Mode::Instant);
    EXPECT_EQ(Only<RollPut>("*PUT 1").mode, RollPut::Mode::FadeIn);
    EXPECT_EQ(Only<RollPut>("*PUT 5").mode, RollPut::Mode::ShowOnly);
    EXPECT_FALSE(Only<RollErase>("*ERA 0").fade);
    EXPECT_TRUE(Only<RollErase>("*ERA 1").fade);
    (void)Only<RollResetClock>("*RESET");
    (void)Only<RollResetClock>("*hook");
    (void)Only<RollResetClock>("*RESET\r");
}

TEST(CreditsRollScript, PictureFadeSteps) {
    struct Case {
        const char* line;
        const char* name;
        int step;
    };
    // Argument 2 gives step 8, argument 1 or none gives 16, and 0 or 7 gives 0. The space before
    // the comma is dropped from the name, whose letter case is kept.
    for (const Case& c : {Case{"*GRA BG01,2", "BG01", 8}, Case{"*GRA BG01", "BG01", 16},
                          Case{"*GRA BG01,1", "BG01", 16}, Case{"*GRA bg02 ,0", "bg02", 0},
                          Case{"*GRA BG03,7", "BG03", 0}}) {
        SCOPED_TRACE(c.line);
        const RollPicture p = Only<RollPicture>(c.line);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.fadeStep, c.step);
    }
}

TEST(CreditsRollScript, CenterFlags) {
    using H = RollAlignment::Horizontal;
    struct Case {
        const char* line;
        H horizontal;
        bool vertical;
    };
    for (const Case& c : {Case{"*CENTER x", H::Centred, false}, Case{"*CENTER R", H::Right, false},
                          Case{"*CENTER xy", H::Centred, true}, Case{"*CENTER Y", H::Left, true},
                          Case{"*CENTER ", H::Left, false}}) {
        SCOPED_TRACE(c.line);
        const RollAlignment a = Only<RollAlignment>(c.line);
        EXPECT_EQ(a.horizontal, c.horizontal);
        EXPECT_EQ(a.centreVertically, c.vertical);
    }
}

TEST(CreditsRollScript, UnusableKeywordLinesAreLeftOutButEndTheBlock) {
    // The lines lack an argument, have one that is no number, give a rectangle that runs backwards
    // or is 900 wide, or name no known keyword; MUSICBOXES must not pass as MUSIC.
    for (const char* line :
         {"*MUSIC", "*WAIT", "*WAIT x", "*PUT", "*CENTER", "*GRA ", "*WIN 1,2,3", "*WIN 10,10,5,20",
          "*WIN 0,0,900,100", "*WIN a,0,10,10", "*FADE 3", "*MUSICBOXES 1", "*", "@"}) {
        SCOPED_TRACE(line);
        const auto steps = Steps(std::string("one\n") + line + "\ntwo");
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_TRUE(std::get<RollText>(steps[1]).startsBlock);
    }
}

TEST(CreditsRollScript, TextLinesAccumulateUntilAKeywordLine) {
    const auto steps = Steps("Staff\n\nDirector\n*PUT 1\nMusic\n*WAIT 30\n");
    RollBlock block;
    std::vector<std::vector<std::string>> shown;
    for (const RollStep& step : steps) {
        block.Apply(step);
        // Music follows a keyword line, so applying it empties the block first; the blank line
        // inside the first block is kept as a line.
        if (std::holds_alternative<RollPut>(step) || std::holds_alternative<RollWait>(step))
            shown.push_back(block.lines);
    }
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Staff", "", "Director"}, {"Music"}}));
}

TEST(CreditsRollLayout, BlockPlacement) {
    RollBlock block;  // 400 x 400, centred both ways, 32-pixel lines
    // The second value marks the start of a block and is true for the first line alone; were it
    // true for b and c, each would discard the lines before it.
    for (const char* line : {"a", "b", "c"})
        block.Apply(RollText{line, block.lines.empty()});
    // (400 - 3 * 32) / 2 = 152. Across, a width of 100 is centred at (400 - 100) / 2 = 150 and set
    // right at 300.
    EXPECT_EQ(RollBlockTop(block), 152);
    const std::vector<int> widths{100, 400, 0};
    struct Case {
        const char* center;
        std::vector<std::pair<int, int>> places;
    };
    for (const Case& c : {Case{nullptr, {{150, 152}, {0, 184}, {200, 216}}},
                          Case{"*CENTER x", {{150, 0}, {0, 32}, {200, 64}}},
                          Case{"*CENTER r", {{300, 0}, {0, 32}, {400, 64}}},
                          Case{"*CENTER ", {{0, 0}, {0, 32}, {0, 64}}},
                          Case{"*CENTER xy", {{150, 152}, {0, 184}, {200, 216}}}}) {
        SCOPED_TRACE(c.center ? c.center : "start values");
        RollBlock b = block;
        if (c.center) b.Apply(Steps(c.center).at(0));
        std::vector<std::pair<int, int>> got;
        for (const RollLinePlace& p : PlaceRollBlock(b, widths))
            got.push_back({p.x, p.y});
        EXPECT_EQ(got, c.places);
    }
    block.Apply(RollWindow{0, 0, 300, 60});  // taller block than rectangle
    // The result is -18: a block too tall sticks out equally above and below.
    EXPECT_EQ(RollBlockTop(block), (60 - 96) / 2);
}

TEST(CreditsRollLayout, WaitsMeasureFromTheLastResetOrWait) {
    RollClock clock;
    EXPECT_EQ(clock.Deadline(RollWait{30}), 0u);  // before any RESET: at once
    clock.Reset(10'000);
    EXPECT_EQ(clock.Deadline(RollWait{30}), 13'000u);
    clock.Waited(13'000);
    // A 1.5 s fade after the first wait comes out of the second.
    EXPECT_EQ(clock.Deadline(RollWait{60}), 19'000u);
    struct Case {
        std::uint64_t now, deadline, ms;
        bool last;
    };
    // A wait is slept in pieces of up to 100 ms. At 150 exactly 100 remain and the piece is not
    // yet the last; at 300 the deadline has passed and the result is 0 instead of an unsigned
    // wrap-round.
    for (const Case& c : {Case{0, 250, 100, false}, Case{200, 250, 50, true},
                          Case{150, 250, 100, false}, Case{300, 250, 0, true}}) {
        const RollSleep s = NextRollSleep(c.now, c.deadline);
        EXPECT_EQ(s.ms, c.ms) << c.now;
        EXPECT_EQ(s.last, c.last) << c.now;
    }
    EXPECT_EQ(NextRollFadeLevel(0, 16, 3), 48);
    EXPECT_EQ(NextRollFadeLevel(248, kRollFadeStep, 1), 255);
}

TEST(TextScroll, ReadsUpToTheClosingBraceAndEndsTenLinesAtOnce) {
    const auto lines = ParseTextScroll(DataScriptBytes("one\n\nthree\n}\nafter\n"));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(TextScrollLastOffset(10), 0);  // the only frame
    EXPECT_EQ(TextScrollLastOffset(11), 24);
    const LineRange all = TextScrollVisibleLines(10, 0);
    EXPECT_EQ(all.first, 0);
    EXPECT_EQ(all.count, 10);
    const LineRange mid = TextScrollVisibleLines(100, 30);
    EXPECT_EQ(mid.first, 1);
    EXPECT_EQ(mid.count, 24);  // rows 30 .. 589 touch lines 1 .. 24
    EXPECT_EQ(TextScrollVisibleLines(3, -240).count, 3);
}

TEST(EndRoll, ReadsStepTimePairsAndCreditLines) {
    const std::string longLine(120, 'x');
    const EndRollScript roll = ParseEndRoll(
        DataScriptBytes("40\nopening,3\nscene, two,12\n*\nStaff\n" + longLine + "\n*\nafter\n"));
    EXPECT_EQ(roll.stepMs, 40);
    ASSERT_EQ(roll.pairs.size(), 2u);
    // The last comma separates the number, so the text may contain commas itself.
    EXPECT_EQ(roll.pairs[1].text, "scene, two");
    EXPECT_EQ(roll.pairs[1].number, 12);
    ASSERT_EQ(roll.lines.size(), 2u);
    EXPECT_EQ(roll.lines[1].size(), 100u);
    EXPECT_EQ(ParseEndRoll(DataScriptBytes("-5\n")).stepMs, 0);
    EXPECT_EQ(EndRollStripHeight(2), 644);
    EXPECT_EQ(EndRollScrollEnd(2), 664);
    for (const auto& [row, level] : std::vector<std::pair<int, int>>{
             {0, 0}, {127, 254}, {128, 255}, {471, 255}, {472, 254}, {599, 0}})
        EXPECT_EQ(EndRollFadeLevel(row), level) << row;
    const LineRange first = EndRollVisibleLines(50, 0);
    EXPECT_EQ(first.count, 0);  // the strip starts with 600 empty rows
    const LineRange later = EndRollVisibleLines(50, 40);
    EXPECT_EQ(later.first, 0);
    // From offset 40 the screen reaches row 639; the lines start at rows 600 and 632, so both are
    // touched.
    EXPECT_EQ(later.count, 2);
}

TEST(EndRoll, KeepsTheFirstCreditLinesOfAnOutsizedRoll) {
    std::string text = "0\n*\nfirst\n";
    for (int i = 0; i < 130000; ++i)
        text += "\n";
    const EndRollScript roll = ParseEndRoll(DataScriptBytes(text));
    ASSERT_EQ(roll.lines.size(), kEndRollMostLines);
    EXPECT_EQ(roll.lines[0], "first");
    // `first` and the 130000 blank lines make 130001; those past the limit are counted, and the
    // end is dropped rather than the beginning.
    EXPECT_EQ(roll.droppedLines, 130001u - kEndRollMostLines);
}

}  // namespace
}  // namespace varnok
