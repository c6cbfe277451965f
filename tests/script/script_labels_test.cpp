#include <gtest/gtest.h>

#include <string>

#include "script/format/ScriptLabels.hpp"
#include "state/ScriptPosition.hpp"

namespace varnok {
namespace {

using namespace std::string_literals;

TEST(ScriptLabels, FindsTheTextAfterAnyColonUpToTheLineEnd) {
    const struct {
        std::string script;
        const char* name;
        std::optional<std::int32_t> offset;
    } cases[] = {
        {"a\0:start\0b"s, "START", 9},   {"x:lab\0y"s, "lab", 6},
        {"::lab\0"s, "LAB", 6},          {":\0:lab"s, "lab", 6},
        {":lab:x\0:lab\0"s, "lab", 12},  {":labx\0"s, "lab", std::nullopt},
        {"lab\0"s, "lab", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLabel(c.script, c.name), c.offset) << c.name << " in " << c.script.size();
}

TEST(ScriptLabels, AScriptBufferOfColonsIsSearchedOnce) {
    // One line filling the script buffer with colons, then the label: each
    // colon's text runs to the same line end, which is looked for once.
    std::string script(kScriptBufferSize - 8, ':');
    script += "\0:end\0"s;
    EXPECT_EQ(FindLabel(script, "END"), static_cast<std::int32_t>(script.size()));
    EXPECT_EQ(FindLabel(script, "none"), std::nullopt);
}

}  // namespace
}  // namespace varnok
