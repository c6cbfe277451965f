/*
 * Checks the command line parser, the naming of timed output files and the input script parser
 * with literal inputs and no files. The parsers report failure by an empty or false result plus an
 * error text, and the tests look at both sides. Most of the refusals are tables, so a new case is
 * one more row.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"
#include "platform/headless/InputScript.hpp"

namespace varnok {
namespace {

// Three command lines are parsed in turn into the same variable. The options of the first must be
// gone from the later results, and flags that were not given must read false.
TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto options = ParseCommandLine(
        {"game", "--headless", "--run-ms", "1000", "--input", "in.txt", "--screenshot", "s.png",
         "--dump-state", "s.json", "--save-dir", "saves", "--window-scale", "2", "--fullscreen"},
        error);
    // Stops the test on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->gameFolder, "game");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(*options->runMs, 1000u);
    EXPECT_EQ(*options->inputFile, "in.txt");
    EXPECT_EQ(*options->stateDumpFile, "s.json");
    EXPECT_EQ(options->windowScale, 2);
    EXPECT_TRUE(options->fullScreen);
    EXPECT_FALSE(options->autoplay);
    EXPECT_FALSE(options->developer);
    options = ParseCommandLine({"game", "--developer", "--headless"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->developer);

    // Seed 0 has to be accepted as a real value and not taken for a missing one.
    options = ParseCommandLine({"--headless", "--autoplay", "--autoplay-seed", "0"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->autoplaySeed, 0u);
}

TEST(CommandLine, RejectsMistakes) {
    // Rows cover a missing value, a value that is no number, a zero scale, an unknown option and
    // two folders. Further rows break ties between options: a seed without autoplay, autoplay
    // along with an input file, dump times without a dump file or without headless mode. The last
    // ones hold bad time lists: empty, with a gap, with a word, and with 200 ms in a run of 100
    // ms.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--run-ms"},
             {"--run-ms", "soon"},
             {"--window-scale", "0"},
             {"--bogus"},
             {"a", "b"},
             {"--autoplay-seed", "1"},
             {"--autoplay", "--autoplay-seed", "-1"},
             {"--autoplay", "--input", "in.txt"},
             {"--headless", "--dump-at", "100"},
             {"--dump-at", "100", "--dump-state", "s.json"},
             {"--headless", "--dump-state", "s", "--dump-at", ""},
             {"--headless", "--dump-state", "s", "--dump-at", "1,,2"},
             {"--headless", "--dump-state", "s", "--dump-at", "1,soon"},
             {"--headless", "--run-ms", "100", "--screenshot", "s.png", "--screenshot-at",
              "50,200"}}) {
        // A fresh string for each row, so a message left by an earlier row cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// Time lists come back sorted and without duplicates: "1500,200,1500" gives 200 and 1500. Both
// ends of the run count as inside it, so 0 and 2000 are accepted for a run of 2000 ms.
TEST(CommandLine, ReadsTheTimesToLookAtAlongTheRun) {
    std::string error;
    const auto options =
        ParseCommandLine({"--headless", "--run-ms", "2000", "--dump-state", "s.json", "--dump-at",
                          "1500,200,1500", "--screenshot", "s.png", "--screenshot-at", "2000,0"},
                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dumpAtMs, (std::vector<std::uint64_t>{200, 1500}));
    EXPECT_EQ(options->screenshotAtMs, (std::vector<std::uint64_t>{0, 2000}));
}

// The time goes before the last extension of the file name alone. A dot in a folder name does not
// count, and neither does a leading dot: ".state" has no extension and becomes ".state.1500".
TEST(CommandLine, NamesTimedFilesWithTheTimeBeforeTheExtension) {
    struct Case {
        const char* file;
        const char* timed;
    } cases[] = {{"state.json", "state.1500.json"},
                 {"out/shot.png", "out/shot.1500.png"},
                 {"dump", "dump.1500"},
                 {"dir.d/dump", "dir.d/dump.1500"},
                 {"a.tar.json", "a.tar.1500.json"},
                 {".state", ".state.1500"},
                 {"/tmp/x/state.json", "/tmp/x/state.1500.json"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimedOutputPath(c.file, 1500).string(), c.timed) << c.file;
}

TEST(InputScript, ReadsEveryEventKind) {
    std::vector<TimedInput> inputs;
    std::string error;
    ASSERT_TRUE(
        ParseInputScript("# a comment\n100 click 10 20\n\n200 rclick 1 2\n250 mclick 3 4\n"
                         "300 move 5 6\n400 wheel -120\n500 key ctrl down\n"
                         "600 char あ\n650 char space\n700 close\n",
                         inputs, error))
        << error;
    // Three clicks make events 0 to 5, and the six other lines make 6 to 11; the comment and the
    // blank line add none. The count is asserted first because the checks below index up to 11.
    ASSERT_EQ(inputs.size(), 12u);  // clicks are a press and a release
    EXPECT_EQ(inputs[0].atMs, 100u);
    EXPECT_EQ(inputs[0].event.kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(inputs[1].event.kind, InputEvent::Kind::MouseUp);
    EXPECT_EQ(inputs[2].event.button, MouseButton::Right);
    EXPECT_EQ(inputs[4].event.button, MouseButton::Middle);
    EXPECT_EQ(inputs[6].event.kind, InputEvent::Kind::MouseMove);
    EXPECT_EQ(inputs[7].event.wheelDelta, -120);
    EXPECT_EQ(inputs[8].event.key, Key::Control);
    // Characters arrive as Shift-JIS codes: the UTF-8 kana in the script becomes 0x82A0, not its
    // Unicode number 0x3042.
    EXPECT_EQ(inputs[9].event.character, 0x82A0);
    EXPECT_EQ(inputs[10].event.character, ' ');
    EXPECT_EQ(inputs[11].event.kind, InputEvent::Kind::Close);
}

// Lines are counted from 1, and a good first line does not hide a bad second one. For an unknown
// key or command the message must quote the word itself.
TEST(InputScript, NamesTheBadLine) {
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {{"10 click 1\n", "line 1"},
                 {"10 click 1 2\nsoon close\n", "line 2"},
                 {"5 key hyper down\n", "hyper"},
                 {"5 jump\n", "jump"},
                 {"5 char ab\n", "line 1"}};
    for (const auto& c : cases) {
        std::vector<TimedInput> inputs;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, inputs, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace varnok
