#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/Files.hpp"
#include "core/Sha256.hpp"
#include "graphics/format/Png.hpp"
#include "support/FileText.hpp"
#include "support/TestGame.hpp"

// Headless runs that stop at a given time wherever the game is, and write
// dumps and screenshots along the way: the real program, checked against the
// same game played in-process.

namespace varnok {
namespace {

using test::TestGame;

// Runs the real program headless on `game`'s folder, its home, settings,
// runtime and save folders inside `work`; returns its exit status, -1 when
// it did not exit by itself.
int RunHeadless(TestGame& game, const test::TempFolder& work, const std::string& args) {
    const std::string command =
        "env HOME='" + work.Path().string() + "' XDG_CONFIG_HOME='" + (work / "config").string() +
        "' XDG_RUNTIME_DIR='" + (work / "run").string() +
        "' '" VARNOK_VARNOK_BINARY "' --headless '" + game.folder.Path().string() +
        "' --save-dir '" + (work / "saves").string() + "' " + args + " >'" +
        (work / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using test::ReadText;

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

// A top-level field of a state dump as written, up to the end of its line.
std::string Field(const std::string& json, const std::string& name) {
    const std::string key = "\n  \"" + name + "\": ";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return "(missing)";
    const std::size_t start = at + key.size();
    std::string value = json.substr(start, json.find('\n', start) - start);
    if (!value.empty() && value.back() == ',') value.pop_back();
    return value;
}

// The text of the dump's page, its rows joined.
std::string PageText(const std::string& json) {
    std::string rows = Field(json, "page");
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](char c) { return c == '"' || c == ',' || c == '[' || c == ']'; }),
               rows.end());
    return rows;
}

Surface ReadPng(const std::filesystem::path& file) {
    Surface picture(1, 1);
    const auto bytes = ReadWholeFile(file);
    std::string error;
    EXPECT_TRUE(bytes && DecodePng(*bytes, picture, &error)) << file << ": " << error;
    return picture;
}

bool SameFrame(const Surface& a, const Surface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin());
}

TEST(HeadlessTimeline, ATransitionStoppedHalfWayShowsTheFrameTheEngineShowedThen) {
    // A slow cross-fade (kind 3: over a second) from dark grey to light grey.
    TestGame game({{"main", "@gra A_OLD,4\n@gra A_NEW,3\n!V001=1\n\\\n"}});
    test::WriteMediaArchive(
        game.folder / "vk_gra.vnk",
        {{"A_OLD", test::LiteralPackedPicture(test::SolidPicture(800, 600, 40, 40, 40))},
         {"A_NEW", test::LiteralPackedPicture(test::SolidPicture(800, 600, 200, 200, 200))}});
    test::TempFolder work;
    const int status =
        RunHeadless(game, work,
                    "--run-ms 300 --dump-state " + Quoted(work / "state.json") + " --screenshot " +
                        Quoted(work / "shot.png") + " --screenshot-at 150");
    ASSERT_EQ(status, 0) << ReadText(work / "out.txt");

    // The same game in-process: the frames it presented up to each moment.
    Surface at150(800, 600), at300(800, 600);
    HeadlessPlatform& platform = game.platform();
    platform.onPresent = [&](const Surface& shown) {
        if (platform.NowMs() <= 150) at150.CopyFrom(shown);
        if (platform.NowMs() <= 300) at300.CopyFrom(shown);
    };
    game.Start();
    game.RunFor(3000);
    ASSERT_EQ(game.V(1), 1) << "the cross-fade has ended in-process";

    const std::string json = ReadText(work / "state.json");
    EXPECT_EQ(Field(json, "timeMs"), "300");
    EXPECT_EQ(Field(json, "blockingOperation"), "\"transition\"");
    EXPECT_EQ(Field(json, "V").substr(0, 4), "[0,0") << "the line after the change has not run";
    const Surface shot = ReadPng(work / "shot.png");
    EXPECT_TRUE(SameFrame(shot, at300));
    EXPECT_EQ(Field(json, "displaySha256"), "\"" + Sha256Hex(at300.Bytes()) + "\"");
    // Neither the old screen nor the new one: half-way between.
    const std::uint8_t level = shot.Row(300)[400 * 3];
    EXPECT_GT(level, 40);
    EXPECT_LT(level, 200);
    EXPECT_TRUE(SameFrame(ReadPng(work / "shot.150.png"), at150));
    EXPECT_FALSE(SameFrame(at150, at300));
}

TEST(HeadlessTimeline, DumpsAlongATypedLineShowTheTextGrowing) {
    const std::string line = "夜明け前の岬に古い灯台";
    TestGame game({{"main", line + "\n\\\n!V001=1\n"}});
    test::TempFolder work;
    const std::string end = " --run-ms 1000 --dump-state " + Quoted(work / "state.json");
    ASSERT_EQ(RunHeadless(game, work, end + " --dump-at 50,110,170"), 0)
        << ReadText(work / "out.txt");
    std::vector<std::string> texts;
    for (const char* ms : {"50", "110", "170"}) {
        const std::string json = ReadText(work / ("state." + std::string(ms) + ".json"));
        EXPECT_EQ(Field(json, "timeMs"), ms);
        EXPECT_EQ(Field(json, "blockingOperation"), "null");
        texts.push_back(PageText(json));
    }
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(line.rfind(texts[2], 0), 0u) << texts[2];
    for (std::size_t i = 1; i < texts.size(); ++i) {
        EXPECT_GT(texts[i].size(), texts[i - 1].size()) << texts[i];
        EXPECT_EQ(texts[i].rfind(texts[i - 1], 0), 0u) << texts[i - 1] << " / " << texts[i];
    }
    // Looking along the way takes no time: the end is as without the dumps.
    const std::string withDumps = ReadText(work / "state.json");
    EXPECT_EQ(PageText(withDumps), line);
    ASSERT_EQ(RunHeadless(game, work, end), 0) << ReadText(work / "out.txt");
    EXPECT_EQ(ReadText(work / "state.json"), withDumps);
}

TEST(HeadlessTimeline, ARunStoppedInsideAModalQuestionEndsCleanly) {
    struct Case {
        const char* what;
        const char* script;
        const char* input;
        const char* shown;  // the dump's field that shows the question open
        const char* blocking;
    } cases[] = {
        // "C" opens the settings dialog, which the input types into and never
        // closes.
        {"settings dialog", "text\n\\\n", "100 char C\n200 char R\n250 char C\n",
         "\"settings\": {\"open\": \"dialog\"", "\"dialog\""},
        // F9 asks whether to load the quick save; nothing answers.
        {"yes/no question", "!S000=0\n!S028=1\ntext\n\\\n", "100 key f9 down\n150 key f9 up\n",
         "\"question\": {\"shown\": true", "null"},
    };
    for (const Case& c : cases) {
        TestGame game({{"main", c.script}});
        test::TempFolder work;
        std::ofstream(work / "input.txt") << c.input;
        const int status =
            RunHeadless(game, work,
                        "--run-ms 600 --input " + Quoted(work / "input.txt") + " --dump-state " +
                            Quoted(work / "state.json") + " --dump-at 400 --screenshot " +
                            Quoted(work / "shot.png"));
        ASSERT_EQ(status, 0) << c.what << ": " << ReadText(work / "out.txt");
        EXPECT_EQ(ReadText(work / "out.txt"), "") << c.what;
        for (const auto& [file, ms] : {std::pair{"state.400.json", "400"}, {"state.json", "600"}}) {
            const std::string json = ReadText(work / file);
            EXPECT_EQ(Field(json, "timeMs"), ms) << c.what << " " << file;
            EXPECT_EQ(Field(json, "blockingOperation"), c.blocking) << c.what << " " << file;
            EXPECT_NE(json.find(c.shown), std::string::npos) << c.what << " " << file;
        }
        EXPECT_EQ(ReadText(work / "shot.png").substr(1, 3), "PNG") << c.what;
    }
}

TEST(HeadlessTimeline, FilesDueAfterTheGameEndedAreReported) {
    TestGame game({{"main", "@exitgame\n"}});
    test::TempFolder work;
    ASSERT_EQ(RunHeadless(game, work,
                          "--run-ms 5000 --dump-state " + Quoted(work / "state.json") +
                              " --dump-at 0,4000"),
              0);
    EXPECT_FALSE(ReadText(work / "state.json").empty());
    EXPECT_FALSE(ReadText(work / "state.0.json").empty());
    EXPECT_TRUE(ReadText(work / "state.4000.json").empty());
    EXPECT_NE(ReadText(work / "out.txt").find("state.4000.json was due"), std::string::npos)
        << ReadText(work / "out.txt");
}

}  // namespace
}  // namespace varnok
