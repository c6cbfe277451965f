/*
 * Checks what ReadChoiceBlock makes of a run of "{" lines: which choices it lists, what each one
 * holds and where the block ends. Read turns a UTF-8 script into the NUL-separated bytes the
 * reader takes and evaluates conditions against the caller's variables, so a test fills those
 * first. Offsets in the result count from the start of the converted bytes.
 */
#include <gtest/gtest.h>

#include "core/Random.hpp"
#include "core/ShiftJis.hpp"
#include "script/ChoiceLines.hpp"
#include "script/Expressions.hpp"

namespace varnok {
namespace {

// Targets and endOffset are offsets, so the script stays beside the block for looking them up.
struct Block {
    std::string script;  // NUL-separated Shift-JIS
    ChoiceBlock block;
};

Block Read(const std::string& utf8, Variables& variables) {
    Block out;
    const std::string text = *sjis::FromUtf8(utf8);
    // Replacing byte by byte works because the second byte of a Shift-JIS character is never 0x0A.
    for (const char c : text)
        out.script.push_back(c == '\n' ? '\0' : c);
    RandomGenerator random;
    ExpressionEvaluator evaluator(variables, random);
    out.block = ReadChoiceBlock(out.script, 0, evaluator, variables.strings);
    return out;
}

TEST(ChoiceLines, ConditionsSlotsAndLongTextsAsWritten) {
    Variables v;
    v.V(3) = 1;
    v.strings[2].Assign(*sjis::FromUtf8("灯"));
    // 64 bytes is one too many for a choice; substr(1) below gives the 63 that still fit.
    const std::string longText(64, 'a');
    const Block b = Read("{(V003==1)一\n!V001=1\n{(V003==2)二\n{$2\n{$x\n{" + longText + "\n{" +
                             longText.substr(1) + "\n}\nafter\n",
                         v);
    // Choices whose condition fails or whose text is too long are listed and counted too.
    ASSERT_EQ(b.block.count, 6);
    const auto& lines = b.block.lines;
    EXPECT_TRUE(lines[0].conditionHeld);
    EXPECT_EQ(sjis::ToUtf8(lines[0].text.View()), "一");
    EXPECT_EQ(b.script.substr(static_cast<std::size_t>(lines[0].target), 7), "!V001=1");
    EXPECT_FALSE(lines[1].conditionHeld);
    EXPECT_EQ(sjis::ToUtf8(lines[2].text.View()), "灯");
    EXPECT_TRUE(lines[3].text.Empty()) << "anything but a digit names slot 0";
    EXPECT_TRUE(lines[4].tooLong);
    EXPECT_FALSE(lines[5].tooLong);
    EXPECT_EQ(b.script[static_cast<std::size_t>(b.block.endOffset)], '}');
}

TEST(ChoiceLines, TheBlockEndsAtTheFirstClosingLine) {
    Variables v;
    // In the third case "x" and its NUL take offsets 0 and 1, "{" 2, the two-byte character 3 and
    // 4, the NUL 5, so "}" is at 6.
    const struct {
        const char* script;
        int count;
        std::size_t end;  // offset of the end, or npos for the script's end
    } cases[] = {
        {"}\n{一\n}\n", 0, 0},
        {"{一\n{二\n", 2, std::string::npos},
        {"x\n{一\n}\n{二\n}\n", 1, 6},
    };
    for (const auto& c : cases) {
        const Block b = Read(c.script, v);
        EXPECT_EQ(b.block.count, c.count) << c.script;
        const std::size_t end = c.end == std::string::npos ? b.script.size() : c.end;
        EXPECT_EQ(b.block.endOffset, static_cast<std::int32_t>(end)) << c.script;
    }
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "{c\n";
    many += "}\n";
    // The count stops at kChoiceLimit, but the search for the end goes on past all 40 three-byte
    // lines to offset 120.
    const Block b = Read(many, v);
    EXPECT_EQ(b.block.count, kChoiceLimit);
    EXPECT_EQ(b.block.endOffset, 40 * 3);
}

}  // namespace
}  // namespace varnok
