/*
 * Feeds hand-written effect scripts to ParseEffectScript and compares the sections, steps and
 * noted problems it returns. Script turns a list of lines into the bytes the parser takes, while
 * Step, Colour and Move build the expected steps. The tests go from well-formed scripts through
 * lines that break off to the step limit, repeated sections and bytes that are no script at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/format/EffectScript.hpp"

namespace varnok {
namespace {

using Type = EffectStepType;

// The script as the loader hands it over: NUL-separated lines.
std::vector<std::uint8_t> Script(const std::vector<std::string>& lines) {
    // The last line gets its zero byte too, and an empty string becomes a lone zero, which is how
    // a blank line is written here.
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back(0);
    }
    return bytes;
}

EffectStep Step(Type type, std::int32_t ms) {
    EffectStep step;
    step.type = type;
    step.durationMs = ms;
    return step;
}
EffectStep Colour(Type type, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t level,
                  std::int32_t ms) {
    EffectStep step = Step(type, ms);
    step.red = r, step.green = g, step.blue = b, step.level = level;
    return step;
}
EffectStep Move(std::int32_t dx, std::int32_t dy, std::int32_t ms) {
    EffectStep step = Step(Type::MoveWindow, ms);
    step.dx = dx, step.dy = dy;
    return step;
}

TEST(EffectScript, ReadsEveryStepKindBySection) {
    // Blank and comment lines, a trailing carriage return, spaces after commas and lower-case step
    // letters must all be accepted. The section names are looked up below in another case than
    // they are written in.
    const EffectScript script = ParseEffectScript(Script({
        "; the flashes of the demo",
        ":flash",
        "F,30,FG00,40,F80A,50",
        "",
        "fGGGG,60,F0008,70\r",
        ":Nega",
        "N, 100, 50, 100",
        ":QUAKE",
        "S,20,10,0,-10,0,0,5",
    }));
    EXPECT_TRUE(script.problems.empty());
    ASSERT_EQ(script.sections.size(), 3u);
    ASSERT_NE(script.Find("Flash"), nullptr);
    // A colour digit counts sixteen times its value and G stands for 255: F80A gives 8 * 16 = 128,
    // 0 and 10 * 16 = 160. A fourth digit is the level and turns the fill into a tint, so F0008 is
    // black at level 128.
    EXPECT_EQ(
        *script.Find("FLASH"),
        (std::vector<EffectStep>{Step(Type::ShowScreen, 30), Colour(Type::Fill, 255, 0, 0, 0, 40),
                                 Colour(Type::Fill, 128, 0, 160, 0, 50),
                                 // Four digits with level G tint fully.
                                 Colour(Type::Tint, 255, 255, 255, 255, 60),
                                 Colour(Type::Tint, 0, 0, 0, 128, 70)}));
    // Negative, screen, negative.
    EXPECT_EQ(*script.Find("nega"),
              (std::vector<EffectStep>{Step(Type::Negative, 100), Step(Type::ShowScreen, 50),
                                       Step(Type::Negative, 100)}));
    // The line has one duration, 20 ms, followed by pairs of dx and dy; each pair becomes a step
    // of its own with that duration.
    EXPECT_EQ(*script.Find("quake"),
              (std::vector<EffectStep>{Move(10, 0, 20), Move(-10, 0, 20), Move(0, 5, 20)}));
    EXPECT_EQ(script.Find("missing"), nullptr);
}

TEST(EffectScript, EndsLinesAtTheirFirstNonStepAndNotesWhatItCannotRead) {
    struct Case {
        std::string line;
        std::vector<EffectStep> steps;
        bool noted;
    };
    const Case cases[] = {
        // A colour code that is empty or does not begin with F ends the list quietly.
        {"F,10,,20,F,30", {Step(Type::ShowScreen, 10)}, false},
        {"F,10,X00,20", {Step(Type::ShowScreen, 10)}, false},
        {"N,10,20,,30", {Step(Type::Negative, 10), Step(Type::ShowScreen, 20)}, false},
        {"N", {}, false},
        // What the format has no reading for is noted and ends the line.
        {"F,10,F12,20", {Step(Type::ShowScreen, 10)}, true},
        {"F,10,F1H0,20", {Step(Type::ShowScreen, 10)}, true},
        {"F,10,F", {Step(Type::ShowScreen, 10)}, true},
        {"F,ten", {}, true},
        {"N,10,-5", {Step(Type::Negative, 10)}, true},
        {"S", {}, true},
        {"S,x,1,1", {}, true},
        {"S,10,1", {}, true},
        {"S,10,1,2,3,b", {Move(1, 2, 10)}, true},
        {"WAIT,100", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EffectScript script = ParseEffectScript(Script({":E", c.line}));
        ASSERT_NE(script.Find("E"), nullptr);
        // Steps read before the bad field are kept. In "S,10,1,2,3,b" the pair 1,2 is complete and
        // stays, while the pair broken by b is dropped whole.
        EXPECT_EQ(*script.Find("E"), c.steps);
        EXPECT_EQ(!script.problems.empty(), c.noted);
        if (c.noted) {
            EXPECT_EQ(script.problems[0].line, 2u);
        }
    }
}

TEST(EffectScript, KeepsTheFirstOfARepeatedSectionAndAtMost200Steps) {
    // Each such line holds 150 steps, so the second one passes the limit after its first 50. At 10
    // ms a step the whole section lasts only seconds, which leaves the count as the limit that is
    // reached.
    std::string many = "N";
    for (int i = 0; i < 150; ++i)
        many += ",10";
    const EffectScript script =
        ParseEffectScript(Script({":A", "F,1", ":B", many, many, ":A", "F,2"}));
    // The 2 ms step under the second header must neither replace the first section's step nor be
    // added to it.
    EXPECT_EQ(*script.Find("A"), std::vector<EffectStep>{Step(Type::ShowScreen, 1)});
    EXPECT_EQ(script.Find("B")->size(), EffectScript::kMaxSteps);
    ASSERT_EQ(script.problems.size(), 2u);
    EXPECT_EQ(script.problems[0].line, 5u);  // the step limit, once
    EXPECT_EQ(script.problems[1].line, 6u);  // the repeated section
}

TEST(EffectScript, SurvivesBytesThatAreNoScript) {
    // The name of the section is a single byte outside ASCII, yet it still opens a section; the
    // unreadable step lines after it must not open more.
    const std::vector<std::uint8_t> noise{':', 0xFF, 0, 'F', 0x83, 0, 0, 'S', ',', 0x81, ',', 0};
    const EffectScript script = ParseEffectScript(noise);
    EXPECT_EQ(script.sections.size(), 1u);
    EXPECT_TRUE(ParseEffectScript({}).sections.empty());
}

}  // namespace
}  // namespace varnok
