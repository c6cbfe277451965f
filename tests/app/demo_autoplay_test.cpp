/*
 * Runs the real program as a child process in autoplay mode and checks its exit status, its output
 * and the state it dumps. DemoAutoplay plays the built demo once for each seed in the route table
 * and expects the choices and ending listed there. The last test builds a tiny game of its own to
 * see a dialog answered. Home, settings and runtime folders lie in a temporary folder, so runs do
 * not touch the user's own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "support/FileText.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::ReadText;

// One route through the built demo: the seed, the rows its two choices take
// (the walk: 1 the cape top, 2 the beach; the click map's area) and the
// ending reached.
struct Route {
    int seed;
    int walk, area, ending;
    // The same two choices as walk and area, in the form the program prints them.
    const char* choices;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter; without
// it a failure would show raw bytes.
void PrintTo(const Route& route, std::ostream* out) {
    *out << "seed " << route.seed;
}

// Runs the real program with `args`, its home folders inside `folder`;
// true when it exited with 0.
bool RunVarnok(const test::TempFolder& folder, const std::string& args) {
    // The binary's path is a macro joined to the literals around it, so it must expand to a string
    // literal. The env prefix sets the variables for the child alone.
    const std::string command = "env HOME='" + folder.Path().string() + "' XDG_CONFIG_HOME='" +
                                (folder / "config").string() + "' XDG_RUNTIME_DIR='" +
                                (folder / "run").string() + "' '" VARNOK_VARNOK_BINARY "' " + args +
                                " >'" + (folder / "out.txt").string() + "' 2>'" +
                                (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    // The exit status has a meaning only after a normal exit, so that is tested first; a run
    // killed by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class DemoAutoplay : public testing::TestWithParam<Route> {};

TEST_P(DemoAutoplay, PlaysTheRouteToItsEnding) {
    const Route route = GetParam();
    test::TempFolder folder;
    const std::string command =
        "env HOME='" + folder.Path().string() + "' XDG_CONFIG_HOME='" +
        (folder / "config").string() + "' XDG_RUNTIME_DIR='" + (folder / "run").string() +
        "' '" VARNOK_VARNOK_BINARY "' --headless '" VARNOK_DEMO_GAME
        "' --autoplay --autoplay-seed " +
        std::to_string(route.seed) + " --save-dir '" + (folder / "saves").string() +
        "' --dump-state '" + (folder / "state.json").string() + "' >'" +
        (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(folder / "err.txt");
    EXPECT_EQ(ReadText(folder / "err.txt"), "") << "no warnings";
    const std::string out = ReadText(folder / "out.txt");
    // For seed 5 the text is "choices taken: 2 3; the main script ended". The semicolon keeps a
    // longer list of choices from matching.
    EXPECT_NE(out.find(std::string("choices taken: ") + route.choices + "; the main script ended"),
              std::string::npos)
        << out;

    const std::string json = ReadText(folder / "state.json");
    EXPECT_NE(json.find("\"script\": \"main\""), std::string::npos);
    EXPECT_NE(json.find("\"scriptEnded\": 1,"), std::string::npos);
    EXPECT_NE(json.find("\"callDepth\": 0,"), std::string::npos);
    // V001-V003 from the opening; V010 and V011 from the walk; V020 the ending.
    const std::string v = "\"V\": [0,1,42,84,0,0,0,0,0,0," + std::to_string(route.walk) + "," +
                          std::to_string(route.area) + ",0,0,0,0,0,0,0,0," +
                          std::to_string(route.ending) + ",";
    // For seed 5 this wants 2 and 3 at indexes 10 and 11 and ending 2 at index 20, with zeros
    // between. The closing comma stops ending 2 from matching a value such as 21.
    EXPECT_NE(json.find(v), std::string::npos) << json.substr(json.find("\"V\""), 120);
    // The ending's flag and the cleared game.
    EXPECT_NE(json.find("\"E\": [" + std::to_string(route.ending) + ",999]"), std::string::npos);
}

// Each seed must be unique, since it makes the test's name, such as Seed5. Together the rows reach
// both endings and take each of the three areas at least once.
INSTANTIATE_TEST_SUITE_P(Routes, DemoAutoplay,
                         testing::Values(Route{0, 1, 1, 1, "1 1"}, Route{1, 2, 1, 2, "2 1"},
                                         Route{2, 1, 2, 1, "1 2"}, Route{5, 2, 3, 2, "2 3"}),
                         [](const testing::TestParamInfo<Route>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

// The script opens the name dialog before it sets V001, then waits once before V002. Both can be 1
// only if autoplay got past the dialog and the wait.
TEST(Autoplay, AnswersADialogAsItsOkButtonWould) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "game");
    test::WriteScriptArchive(folder / "game/vk_data.vnk",
                             {{"_config", test::TestGame::DefaultConfig()},
                              {"main", "@setname\n!V001=1\n名前を決めた。\n\\\n!V002=1\n"}});
    ASSERT_TRUE(RunVarnok(folder, "--headless '" + (folder / "game").string() +
                                      "' --autoplay --dump-state '" +
                                      (folder / "state.json").string() + "'"))
        << ReadText(folder / "err.txt");
    EXPECT_NE(ReadText(folder / "out.txt").find("the main script ended"), std::string::npos)
        << ReadText(folder / "out.txt");
    const std::string json = ReadText(folder / "state.json");
    EXPECT_NE(json.find("\"V\": [0,1,1,"), std::string::npos) << json.substr(0, 300);
    // The 10 skips the key, its quotes, the colon and the space, so the conversion starts at the
    // digits and stops at the first character after them. The limit is on the time in the dump:
    // under one minute.
    EXPECT_LT(std::stoll(json.substr(json.find("\"timeMs\": ") + 10)), 60000);
}

}  // namespace
}  // namespace varnok
