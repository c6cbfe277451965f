// The window is not redrawn while an effect step lasts and an effect cannot
// be skipped: a step lasts ten seconds at most and an effect a minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/format/EffectScript.hpp"

namespace varnok {
namespace {

std::vector<std::uint8_t> Script(const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back(0);
    }
    return bytes;
}

std::vector<std::int32_t> Durations(const std::vector<EffectStep>& steps) {
    std::vector<std::int32_t> durations;
    for (const EffectStep& step : steps)
        durations.push_back(step.durationMs);
    return durations;
}

TEST(EffectScriptLimits, LongStepsAreShortenedAndLongEffectsCut) {
    struct Case {
        std::string line;
        std::vector<std::int32_t> durations;
        std::size_t problems;
    };
    const Case cases[] = {
        {"F,100,FGGG,3000,F,50", {100, 3000, 50}, 0},  // a flash: as written
        {"F,2147483647", {10000}, 1},
        {"S,99999,10,0,-10,0", {10000, 10000}, 1},  // the move line's one duration, noted once
        {"N,10000,10000,10000,10000,10000,10000,10000",
         {10000, 10000, 10000, 10000, 10000, 10000},
         1},
        {"N,59999,2", {10000, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EffectScript script = ParseEffectScript(Script({":E", c.line}));
        ASSERT_NE(script.Find("E"), nullptr);
        EXPECT_EQ(Durations(*script.Find("E")), c.durations);
        EXPECT_EQ(script.problems.size(), c.problems);
    }
    // The minute counts over the whole section, line after line.
    const EffectScript lines = ParseEffectScript(Script(
        {":E", "F,10000,F,10000,F,10000", "F,10000,F,10000,F,10000", "F,1", ":OTHER", "F,10000"}));
    EXPECT_EQ(lines.Find("E")->size(), 6u);
    EXPECT_EQ(lines.Find("OTHER")->size(), 1u);
    ASSERT_EQ(lines.problems.size(), 1u);
    EXPECT_EQ(lines.problems[0].line, 4u);
}

}  // namespace
}  // namespace varnok
