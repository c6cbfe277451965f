/*
 * Lints small game folders and compares the whole output and the exit status with expected text. A
 * table row gives only the scripts and files that matter to it; the fixture adds a default config
 * script, a script to call into and media archives, writes them to a folder named after the row,
 * and returns the path for the tool to read. A finding therefore depends on the row and on those
 * defaults together, so a changed default can alter many rows. The remaining tests cover wrong
 * arguments and the demo game.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "resources/format/ArchiveIndex.hpp"
#include "tools/VnktoolTestSupport.hpp"
#include "vnktool/ScriptText.hpp"

namespace varnok::testing {
namespace {

// A text grid of 20 columns and two text rows below the name in the window,
// 10 columns and 2 rows in full-screen text mode.
constexpr std::string_view kConfig =
    "TITLE:lint\nMOJI_MAX_X:20\nMOJI_MAX_Y:3\nMOJI_MAX2_X:10\nMOJI_MAX2_Y:2\nEND\n";

// Describes only how a case differs from the default folder that Make() writes. There is no
// default "main", so a case has to supply it; the "no-main" row leaves it out on purpose.
struct TinyGame {
    // A script named "_config" or "sub" here replaces the default one.
    std::map<std::string, std::string> scripts;  // name -> UTF-8 text
    // The default initializer lets a row leave this out when the standard archives will do.
    std::map<std::string, Bytes> files = {};     // extra or replaced files of the folder
};

class LintTest : public VnktoolTest {
  protected:
    // Media archives whose entries have the given names (lint only reads
    // the indexes).
    static Bytes MediaArchive(std::initializer_list<std::string> names) {
        // The three bytes are filler, not a picture or a sound. They only give the entry a size.
        std::vector<ArchiveInput> entries;
        for (const std::string& name : names)
            entries.push_back({name, Bytes{1, 2, 3}});
        std::string error;
        // The result is dereferenced without a check, so the names passed in must be ones that
        // BuildArchive accepts.
        return *BuildArchive(IndexLayout::Media, 16, entries, &error);
    }

    // Builds the folder in layers: default scripts overlaid by those of the case, then the default
    // archives, then the files of the case. The label becomes the folder name, so two cases with
    // one label would mix their files.
    std::string Make(const std::string& label, const TinyGame& game) const {
        const std::string folder = At(label);
        std::vector<ArchiveInput> scripts;
        // A std::map walks its keys in order, so the archive holds the scripts sorted by name,
        // whatever order the case lists them in.
        std::map<std::string, std::string> all = {{"_config", std::string(kConfig)},
                                                  {"sub", ":there\nそこ\n"}};
        for (const auto& [name, text] : game.scripts)
            all[name] = text;
        for (const auto& [name, text] : all) {
            vnktool::ScriptTextError error;
            const auto stored = vnktool::EncodeScriptText(text, &error);
            // The function returns a value, so a fatal ASSERT cannot be used here. A script that
            // does not encode is recorded as a failure and stored empty, and the loop goes on.
            EXPECT_TRUE(stored) << label << ": " << error.message;
            scripts.push_back({name, stored.value_or(Bytes{})});
        }
        std::string error;
        Write(label + "/vk_data.vnk", *BuildArchive(IndexLayout::Script, 16, scripts, &error));
        // B_GIRL needs M_GIRL beside it: a sprite without its mask is a finding of its own, as the
        // "missing-pictures" row shows with B_NOMASK.
        Write(label + "/vk_gra.vnk", MediaArchive({"A_BG", "B_GIRL", "M_GIRL", "PARTS"}));
        Write(label + "/vk_ogg1.vnk", MediaArchive({"V001"}));
        Write(label + "/vk_se0.vnk", MediaArchive({"SE_BELL"}));
        Write(label + "/vk_bgm.vnk", MediaArchive({"M01"}));
        Write(label + "/vk_anim.vnk", MediaArchive({"ANIM1"}));
        // Movies are looked up as loose files in the game folder, not in an archive, so the
        // content can be any text.
        Write(label + "/op.mpg", "movie");
        // Written last, so that a file with the name of a default archive overwrites it.
        for (const auto& [name, data] : game.files)
            Write(label + "/" + name, data);
        return folder;
    }
};

TEST_F(LintTest, ReportsEachKindOfFindingAtItsLine) {
    // One ";" and 2047 letters make 2048 bytes, one more than fits. The finding is expected
    // although the line begins with ";".
    const std::string longLine = ";" + std::string(2047, 'x');
    // One byte more than the 63 that a choice can hold.
    const std::string longChoice(64, 'c');
    struct Case {
        std::string label;
        TinyGame game;
        // Compared as a whole, so a missing, additional or reordered finding fails the case.
        std::string expected;  // the whole output
    };
    const Case cases[] = {
        {"clean",
         {{{"main",
            "; every reference found\n@gra A_BG,1\n@gra B_GIRL L\n@spr B_GIRL,-,3\n@bg S000\n"
            "@ovr OFF\n@partsload PARTS\n@wipeset PARTS\n@direct A_BG,10,0,0\n@cv V001\n"
            "@se SE_BELL\n@seloop se_bell\n@music 1\n@music 0\n@anim ANIM1,0,0,1\n"
            "@animq ANIM1,0,0,1\n@movie op.mpg\n@go here\n:here\n@if (V001==1) here\n"
            "@if (V001==1) @go here\n@call sub:there\n@call "
            "$1\n@select\n{はい\n{(F001==1)いいえ\n}\n"
            "@switch\n{(V001==1)\n{\n}\n@switch two\n{:two(V001==1)\n}:two\n"
            "[gra A_BG][cv V001]あいうえおかきくけこさしすせそ。\n\\\n@chain sub:there\n"}}},
         ""},
        {"unknown-command",
         {{{"main", "a\n@jump there\n"}}},
         "main:2: unknown command \"@jump\"; the line is skipped\n"},
        {"missing-label",
         {{{"main", "@go nowhere\n@if (V001==1) elsewhere\n@if (V001==1) @go gone\n"}}},
         "main:1: go: no label \"nowhere\" in this script\n"
         "main:2: if: no label \"elsewhere\" in this script\n"
         "main:3: go: no label \"gone\" in this script\n"},
        {"missing-script",
         {{{"main", "@call lost\n@chain sub:nothere\n"}}},
         "main:1: call: no script archive holds the script \"lost\"\n"
         "main:2: chain: no label \"nothere\" in script \"sub\"\n"},
        {"missing-pictures",
         {{{"main", "@gra A_NONE,1\n@spr B_NOMASK\n@ovr O_NONE\n[gra A_TAG]\n@gra Q1\n"}},
          {{"vk_gra.vnk", MediaArchive({"B_NOMASK"})}}},
         "main:1: gra: no picture archive holds \"A_NONE\"\n"
         "main:2: spr: no picture archive holds \"M_NOMASK\", the mask of sprite \"B_NOMASK\"\n"
         "main:3: ovr: no picture archive holds \"O_NONE\"\n"
         "main:4: [gra]: no picture archive holds \"A_TAG\"\n"
         "main:5: gra: \"Q1\" is neither a background (A...), a sprite (B...) nor a colour "
         "(S...); nothing is shown\n"},
        {"missing-sounds",
         {{{"main",
            "@cv V404\n@se SE404\n[cv V405]声\n@music 2\n@anim ANIM2,0,0,1\n"
            "@movie ed.mpg\n"}}},
         "main:1: cv: no voice or effect archive holds the voice \"V404\"\n"
         "main:2: se: no voice or effect archive holds the effect \"SE404\"\n"
         "main:3: [cv]: no voice or effect archive holds the voice \"V405\"\n"
         "main:4: music: no music archive holds track 2 (M02)\n"
         "main:5: anim: no animation archive holds \"ANIM2\"\n"
         "main:6: movie: no file \"ed.mpg\" in the game folder\n"},
        {"unbalanced-blocks",
         {{{"main", "@switch case\n{:case(V001==1)\na\n{\nb\n"}}},
         "main:1: switch: no \"}:case\" line after it\n"
         "main:2: block \"case\" has no \"}:case\" line after it; the script ends here\n"
         "main:4: block without a \"}\" line after it; the script ends here\n"},
        {"long-line",
         {{{"main", "a\n" + longLine + "\n"}}},
         "main:2: line of 2048 bytes; at most 2047 fit the line buffer\n"},
        {"long-choice",
         {{{"main", "@select\n{" + longChoice + "\n{short\n}\n"}}},
         "main:2: choice text of 64 bytes; at most 63 fit, and the choice is dropped\n"},
        {"clickmap-section",
         {{{"main", "@clickmap two\n{\n}\n"}, {"map", ":one\n1\nA,0,0,10,10\n"}}},
         "main:1: clickmap: no section \"two\" in the data script \"map\"\n"},
        {"no-choices",
         {{{"main", "@select\n}\n"}}},
         "main:1: select: no choice lines (\"{...\") before the \"}\" line; the player cannot "
         "go on\n"},
        // Two text rows: the third line of a page is one too many; a wait
        // starts a new page.
        {"page-rows",
         {{{"main", "一\n二\n\\\n三\n四\n五\n~\n"}}},
         "main:6: the page runs past the last row of the text window (2 text rows below the "
         "name, MOJI_MAX_Y 3)\n"},
        // A full-width character from an odd column ends past the limit.
        {"page-columns",
         {{{"main", "aあああああああああ\n\\\nああああああああああ。\n"}}},
         "main:1: text runs past the column limit of the text window (MOJI_MAX_X 20)\n"},
        // "。" may hang past the limit instead of breaking the line, so the
        // second line still fits.
        {"kinsoku-hangs", {{{"main", "あああああああああ。\n二\n"}}}, ""},
        {"full-screen-rows",
         {{{"main", "@mode 1\nあああああああああああ\n▽\n一\n二\n三\n"}}},
         "main:2: the page runs past the last row of the full-screen text (2 rows, "
         "MOJI_MAX2_Y)\n"
         "main:6: the page runs past the last row of the full-screen text (2 rows, "
         "MOJI_MAX2_Y)\n"},
        {"damaged-archive",
         {{{"main", "a\n"}}, {{"vk_anim.vnk", BytesOf("\xff\xff\xff\x7f")}}},
         ""},
        {"no-main",
         {{{"other", "a\n"}}},
         "main:0: no script \"main\", the script the game "
         "starts with\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ToolResult result = RunTool({"lint", Make(c.label, c.game)});
        // Only the start of this message is pinned down; what follows the colon is left open. An
        // rfind from position 0 can match nowhere but at the very beginning, which makes it a
        // prefix test.
        if (c.label == "damaged-archive") {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out.rfind("vk_anim.vnk:0: damaged archive index", 0), 0u)
                << result.out;
            continue;
        }
        EXPECT_EQ(result.out, c.expected);
        // A finding makes the status 1 just as a damaged archive does; 0 means that nothing was
        // printed.
        EXPECT_EQ(result.status, c.expected.empty() ? 0 : 1);
        // Findings are the result of the command, so they belong on the output stream and the
        // error stream stays empty.
        EXPECT_EQ(result.err, "");
    }
}

// Status 2 is for a wrong number of folders. One folder that does not exist is correct usage with
// bad input, hence status 1.
TEST_F(LintTest, WrongUsageIsStatusTwo) {
    EXPECT_EQ(RunTool({"lint"}).status, 2);
    EXPECT_EQ(RunTool({"lint", At("a"), At("b")}).status, 2);
    EXPECT_EQ(RunTool({"lint", At("missing")}).status, 1);
}

// Needs no fixture, because nothing is written: VARNOK_DEMO_GAME must name a demo game folder that
// is already there when the test runs.
TEST(LintDemo, TheDemoGameLintsClean) {
    const ToolResult result = RunTool({"lint", VARNOK_DEMO_GAME});
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace varnok::testing
