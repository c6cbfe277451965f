// The script checks of `vnktool lint` on scripts made to be slow: many
// blocks, jumps and calls, and text lines full of tags. Each finding is
// worked out from an index, so these cost one pass over the script; the
// tests hold the findings, which must be those of a plain search.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ShiftJis.hpp"
#include "vnktool/MarkedTails.hpp"
#include "vnktool/ScriptLint.hpp"

namespace varnok::testing {
namespace {

using vnktool::LintFindings;
using vnktool::MarkedTails;

// Everything exists except names holding a "q"; scripts are given as text.
class Lookups final : public vnktool::LintLookups {
  public:
    std::map<std::string, std::string> scripts;  // upper-cased name -> lines

    bool Holds(ArchiveFamily, std::string_view name) const override {
        return name.find('q') == std::string_view::npos;
    }
    std::optional<std::string_view> Script(std::string_view name) const override {
        const auto found = scripts.find(sjis::UpperCase(name));
        if (found == scripts.end()) return std::nullopt;
        return std::string_view(found->second);
    }
    bool MovieExists(std::string_view) const override { return true; }
    bool SpritesCarryMasks() const override { return true; }
};

// NUL-separated lines from "\n"-separated ones.
std::string Loaded(std::string text) {
    for (char& c : text)
        if (c == '\n') c = '\0';
    return text;
}

// The same line again and again up to the size a script may have.
std::string Repeated(const std::string& line) {
    std::string text;
    while (text.size() + line.size() + 1 <= 262144)
        text += line + '\0';
    return text;
}

std::vector<std::string> Messages(const std::string& text, const Lookups& lookups = {}) {
    LintFindings findings;
    vnktool::LintScriptLines("crafted", text, lookups, findings);
    std::vector<std::string> messages;
    for (const auto& finding : findings)
        messages.push_back(std::to_string(finding.line) + ": " + finding.message);
    return messages;
}

TEST(MarkedTails, FindsTheLastLineEndingWithTheMarkAndTheName) {
    // Line numbers from 0.
    const std::string text = Loaded(
        "}:end\n"
        "text }:END\n"          // the mark may stand anywhere
        "}:}:x\n"               // both "}:x" and "x" follow a mark
        "}:ending\n"            // "end" must reach the end of the line
        "}:\x82\x61\n"          // a two-byte character whose trail is "a"
        "}:\x82\n"              // a lead byte with nothing after it
        "}:\x83\x5b\x83\x41\n"  // two two-byte characters
        "}:");                  // the mark ends the last line
    const std::vector<std::string_view> lines = vnktool::ScriptLines(text);
    const MarkedTails tails(lines, "}:");
    struct Case {
        std::string name;
        std::optional<std::size_t> line;
    };
    const Case cases[] = {
        {"end", 1},
        {"eNd", 1},
        {"}:x", 2},
        {"x", 2},
        {"X", 2},
        {"ending", 3},
        {"ndin", std::nullopt},
        {"\x82\x61", 4},
        {"\x82\x41", std::nullopt},  // two-byte characters compare exactly
        {"\x82", std::nullopt},      // never a name, as the engine compares
        {"\x83\x5b\x83\x41", 6},
        {"\x83\x5b\x83\x61", std::nullopt},
        {"", 7},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tails.LastLineEndingWith(c.name), c.line);
    }
}

TEST(ScriptLintScale, ManyBlocksAndJumpsGiveOneFindingEach) {
    struct Case {
        std::string label;
        std::string text;
        std::size_t findings;
        std::string first;  // the first finding
    };
    const std::string blocks = Repeated("{:name");
    const std::string switches = Repeated("@switch name");
    const std::string jumps = Repeated("@go nowhere");
    const std::string calls = Repeated("@call sub:nowhere");
    const std::string choices = Repeated("@select");
    const std::string openBlocks = Repeated("{");
    const Case cases[] = {
        {"named blocks", blocks, blocks.size() / 7,
         "1: block \"name\" has no \"}:name\" line after it; the script ends here"},
        // The end line closes every block above it, none below.
        {"named blocks closed", blocks + "}:NAME" + '\0' + "{:name", 1,
         std::to_string(blocks.size() / 7 + 2) +
             ": block \"name\" has no \"}:name\" line after it; the script ends here"},
        {"switches", switches, switches.size() / 13, "1: switch: no \"}:name\" line after it"},
        {"jumps", jumps, jumps.size() / 12, "1: go: no label \"nowhere\" in this script"},
        {"jumps to a label", jumps + "text:NOWHERE", 0, ""},
        {"calls", calls, calls.size() / 18, "1: call: no label \"nowhere\" in script \"sub\""},
        {"choices", choices, choices.size() / 8,
         "1: select: no \"}\" line closes the choices after it"},
        {"open blocks", openBlocks, 1,
         "1: block without a \"}\" line after it; the script ends here"},
        {"open blocks closed", openBlocks + "}", 0, ""},
    };
    Lookups lookups;
    lookups.scripts["SUB"] = Loaded(":there\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> messages = Messages(c.text, lookups);
        EXPECT_EQ(messages.size(), c.findings);
        if (!messages.empty()) {
            EXPECT_EQ(messages.front(), c.first);
        }
    }
}

// A choice list reads at most 32 choices between its command and its "}",
// however many lines stand between them.
TEST(ScriptLintScale, ChoicesAreCountedUpToTheirClosingLine) {
    std::string text = Loaded("@select\n");
    for (int i = 0; i < 40; ++i)
        text += Loaded("text\n{choice\n");
    text += Loaded("}\n");
    const std::vector<std::string> messages = Messages(text);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "67: select: more than 32 choices; this one is not read");
}

TEST(ScriptLintScale, TextTagsEndAtTheirBracketAndAnOpenTagEndsTheLine) {
    struct Case {
        std::string line;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"[cv v1q]text[gra Aq]",
         {"1: [cv]: no voice or effect archive holds the voice \"v1q\"",
          "1: [gra]: no picture archive holds \"Aq\""}},
        // The "[" inside the first tag is part of its name, not a tag.
        {"[cv q[gra Aq]b]", {"1: [cv]: no voice or effect archive holds the voice \"q[gra Aq\""}},
        // An open tag takes the rest of the line.
        {"[gra Ax[cv q", {}},
        {"[cv q [cv q", {"1: [cv]: no voice or effect archive holds the voice \"q [cv q\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Messages(c.line), c.messages);
    }
    // A line of nothing but open tags is one finding, not one per tag.
    std::string tags = "x";
    while (tags.size() < 262000)
        tags += "[cv q";
    EXPECT_EQ(Messages(tags).size(), 2u);  // the tag and the line's length
}

}  // namespace
}  // namespace varnok::testing
