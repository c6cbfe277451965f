// The scrolls and the credits roll cannot be skipped (or only once the game
// is cleared), so what a data script can make them do is bounded far beyond
// what a game's own scripts do: these tests hold such scripts and what is
// kept of them, and that a game-sized script loses nothing.
#include <gtest/gtest.h>

#include <string>

#include "extras/format/CreditsRollLayout.hpp"
#include "extras/format/CreditsRollScript.hpp"
#include "extras/format/DataScriptText.hpp"
#include "extras/format/TextScrollScript.hpp"

namespace varnok {
namespace {

using test::DataScriptBytes;

std::string Lines(const std::string& prefix, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += prefix + std::to_string(i) + "\n";
    return text;
}

TEST(TextScrollLimits, KeepsTwoThousandLinesAndCutsLinesNoColumnShows) {
    struct Case {
        std::string label;
        std::string text;
        std::size_t lines, dropped, cut;
    };
    const std::string longLine(1500, 'w');
    // A two-byte character across byte 1024 goes whole.
    const std::string straddling = std::string(1023, 'a') + "\x82\xa0" + "tail";
    const Case cases[] = {
        {"a game's scroll", Lines("line ", 300) + "}\n" + Lines("after ", 5000), 300, 0, 0},
        {"too many lines", Lines("line ", 2500), 2000, 500, 0},
        {"long lines", longLine + "\n" + straddling + "\nshort\n", 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TextScrollLimits limits;
        const auto lines = ParseTextScroll(DataScriptBytes(c.text), &limits);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(limits.droppedLines, c.dropped);
        EXPECT_EQ(limits.cutLines, c.cut);
        if (c.cut > 0) {
            EXPECT_EQ(lines[0], longLine.substr(0, kTextScrollLongestLine));
            EXPECT_EQ(lines[1], std::string(1023, 'a'));
            EXPECT_EQ(lines[2], "short");
        }
    }
    EXPECT_EQ(ParseTextScroll(DataScriptBytes(Lines("x", 2500))).size(), 2000u);
}

TEST(EndRollLimits, AStepLastsASecondAtMostAndTheRollAnHour) {
    struct Case {
        std::string step;
        int stepMs;
        std::optional<int> written;
        int credits;
        std::size_t kept;
    };
    const Case cases[] = {
        {"40", 40, std::nullopt, 300, 300},     // a game's roll: all of it
        {"40", 40, std::nullopt, 2500, 2000},   // the line limit
        {"600", 600, std::nullopt, 2000, 356},  // (3600000 / 600 - 300) / 16 lines
        {"1000", 1000, std::nullopt, 300, 206}, {"2147483647", 1000, 2147483647, 300, 206},
        {"0", 0, std::nullopt, 2500, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step + " ms, " + std::to_string(c.credits) + " lines");
        const EndRollScript roll =
            ParseEndRoll(DataScriptBytes(c.step + "\nrole,1\n*\n" + Lines("name ", c.credits)));
        EXPECT_EQ(roll.stepMs, c.stepMs);
        EXPECT_EQ(roll.writtenStepMs, c.written);
        EXPECT_EQ(roll.lines.size(), c.kept);
        EXPECT_EQ(roll.lines.size() + roll.droppedLines, static_cast<std::size_t>(c.credits));
        // What is kept scrolls by within the hour.
        const std::int64_t steps = EndRollScrollEnd(static_cast<int>(roll.lines.size())) / 2;
        EXPECT_LE(steps * std::max(roll.stepMs, 1), kEndRollLongestMs);
    }
}

std::int64_t LongestMs(const std::vector<RollStep>& steps) {
    std::int64_t total = 0;
    for (const RollStep& step : steps)
        total += RollStepLongestMs(step);
    return total;
}

TEST(CreditsRollLimits, ABlockKeepsAHundredLinesAndTheRollRunsAnHourAtMost) {
    // A game's roll: blocks faded in and out to the music for a few minutes.
    std::string roll = "*MUSIC 3\n*RESET\n";
    for (int block = 0; block < 40; ++block)
        roll += Lines("credit ", 4) + "*PUT 1\n*WAIT 50\n*ERA 1\n";
    RollScriptLimits limits;
    const auto steps = ParseCreditsRoll(DataScriptBytes(roll), &limits);
    EXPECT_EQ(steps.size(), 2u + 40 * 7);
    EXPECT_EQ(limits.droppedLines, 0u);
    EXPECT_EQ(limits.cutLines, 0u);
    EXPECT_EQ(limits.linesPastTheHour, 0u);
    EXPECT_EQ(LongestMs(steps), 40 * (5000 + 2 * 960));

    // A block of 150 lines keeps its first 100; the next block starts anew.
    const auto blocks = ParseCreditsRoll(
        DataScriptBytes(Lines("a", 150) + "*PUT 0\n" + std::string(3000, 'b') + "\n"), &limits);
    ASSERT_EQ(blocks.size(), 102u);
    EXPECT_EQ(limits.droppedLines, 50u);
    EXPECT_EQ(limits.cutLines, 1u);
    RollBlock block;
    for (const RollStep& step : blocks)
        block.Apply(step);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_EQ(block.lines[0], std::string(kRollLongestLine, 'b'));

    // A wait past the hour is cut to it and the rest is left out.
    const auto waits = ParseCreditsRoll(
        DataScriptBytes("*RESET\n*WAIT 30000\n*WAIT 9999999\nlast\n*PUT 0\n"), &limits);
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(std::get<RollWait>(waits[2]).tenths, 6000);
    EXPECT_EQ(limits.linesPastTheHour, 2u);
    EXPECT_EQ(LongestMs(waits), kRollLongestMs);

    // Fades count as well: ten thousand of them would last hours.
    std::string fades;
    for (int i = 0; i < 10000; ++i)
        fades += "*PUT 1\n";
    const auto faded = ParseCreditsRoll(DataScriptBytes(fades), &limits);
    EXPECT_EQ(faded.size(), 3750u);  // 960 ms each
    EXPECT_EQ(limits.linesPastTheHour, 10000u - 3750u);
}

}  // namespace
}  // namespace varnok
