#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArgumentFields.hpp"

namespace varnok {
namespace {

constexpr std::int32_t kNone = ArgumentFields::kNoValue;

struct Expected {
    std::string text;
    std::int32_t value;
};

TEST(ArgumentFields, SplitsAtCommasAndColonsWithTheValueRule) {
    struct Case {
        std::string argument;
        std::vector<Expected> fields;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"mark,1,200:150", {{"mark", kNone}, {"1", 1}, {"200", 200}, {"150", 150}}},
        {" chara , -40 ,  0", {{"chara", kNone}, {"-40", -40}, {"0", 0}}},
        // Only a text starting with "0" may stand for 0; "-0" and names do not.
        {"0,00,-0,abc,12abc,07",
         {{"0", 0}, {"00", 0}, {"-0", kNone}, {"abc", kNone}, {"12abc", 12}, {"07", 7}}},
        // Empty fields between separators count; a separator at the end opens none.
        {"a,,b,", {{"a", kNone}, {"", kNone}, {"b", kNone}}},
        {"a, ", {{"a", kNone}}},
        {"in side,x", {{"in side", kNone}, {"x", kNone}}},
        // Two-byte characters stay whole ("ア" and "イ").
        {"\x83\x41\x83\x43:5", {{"\x83\x41\x83\x43", kNone}, {"5", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const ArgumentFields fields(c.argument);
        ASSERT_EQ(fields.Count(), c.fields.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(fields.Text(i), c.fields[i].text) << i;
            EXPECT_EQ(fields.Value(i), c.fields[i].value) << i;
        }
    }
}

TEST(ArgumentFields, MissingFieldsReadAsEmptyWithNoValue) {
    // manpu with three fields: the top (field 3) is missing.
    const ArgumentFields fields("mark,1,300");
    EXPECT_EQ(fields.Count(), 3u);
    EXPECT_EQ(fields.Text(3), "");
    EXPECT_EQ(fields.Value(3), kNone);
    EXPECT_EQ(fields.Value(1000), kNone);
}

TEST(ArgumentFields, KeepsAtMost32FieldsOf31Bytes) {
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += std::to_string(i) + ",";
    const ArgumentFields fields(many);
    EXPECT_EQ(fields.Count(), 32u);
    EXPECT_EQ(fields.Value(31), 31);
    EXPECT_EQ(fields.Value(32), kNone);

    const std::string longName(40, 'n');
    const ArgumentFields cut(longName + ",9");
    EXPECT_EQ(cut.Text(0), std::string(31, 'n'));
    EXPECT_EQ(cut.Value(1), 9);
    // The value is read from the text kept: 31 digits saturate, not wrap.
    EXPECT_EQ(ArgumentFields(std::string(35, '9')).Value(0), INT32_MAX);
    // A two-byte character across byte 31 is left out whole.
    const ArgumentFields wide(std::string(30, 'n') + "\x83\x41" + "x");
    EXPECT_EQ(wide.Text(0), std::string(30, 'n'));
}

TEST(ArgumentFields, SpriteMoveGroupsAreCountedInFours) {
    // sprmv reads groups of (name, x, y, frames): 8 fields are two sprites,
    // 6 are not a whole number of groups; frames 0 is a real 0.
    EXPECT_EQ(ArgumentFields("a,100,200,10,b,300,200,0").Count(), 8u);
    EXPECT_EQ(ArgumentFields("a,100,200,10,b,300,200,0").Value(7), 0);
    EXPECT_EQ(ArgumentFields("a,100,200,10,b,300").Count() % 4, 2u);
}

}  // namespace
}  // namespace varnok
