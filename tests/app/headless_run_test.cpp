/*
 * Runs the real program headless as a child process and checks exit status, messages and dumped
 * files. The tests tell three results apart: 0 for success, 1 when the game cannot start and 2 for
 * a wrong command line. RunVarnokBinary gives the child folders inside the test's temporary folder
 * and collects both output streams in out.txt, which each run overwrites.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/InstanceLock.hpp"
#include "support/FileText.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

// Runs the real program with its home, settings and runtime folders inside
// `folder`; returns its exit status.
int RunVarnokBinary(const test::TempFolder& folder, const std::string& args) {
    const std::string command = "env HOME='" + folder.Path().string() + "' XDG_CONFIG_HOME='" +
                                (folder / "config").string() + "' XDG_RUNTIME_DIR='" +
                                (folder / "run").string() + "' '" VARNOK_VARNOK_BINARY "' " + args +
                                " >'" + (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // A child that did not exit normally gives -1, which no real exit status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using test::ReadText;

TEST(HeadlessRun, PlaysWithAnInputFileAndDumpsTheState) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "game");
    test::WriteScriptArchive(
        folder / "game/vk_data.vnk",
        {{"_config", test::TestGame::DefaultConfig()},
         {"main", "!V001=5\n\\\n!V002=V001*3\n@string 2 灯台\n\\\n!V003=1\n"}});
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the program starts. The click at 500 ms falls inside the run of 1000 ms.
    std::ofstream(folder / "input.txt") << "# first click ends the first wait\n500 click 400 300\n";
    const int status =
        RunVarnokBinary(folder, "--headless '" + (folder / "game").string() +
                                    "' --run-ms 1000 --input '" + (folder / "input.txt").string() +
                                    "' --dump-state '" + (folder / "state.json").string() +
                                    "' --screenshot '" + (folder / "shot.png").string() + "'");
    ASSERT_EQ(status, 0) << ReadText(folder / "out.txt");
    const std::string json = ReadText(folder / "state.json");
    // One click ends the first wait, so V002 becomes 5 * 3 = 15. The second wait is never ended,
    // so V003 stays 0.
    EXPECT_NE(json.find("\"V\": [0,5,15,0,"), std::string::npos) << json.substr(0, 300);
    EXPECT_NE(json.find("\"WaitKind\": 1,"), std::string::npos);
    EXPECT_NE(json.find("\"script\": \"main\""), std::string::npos);
    // Slots count from 0: "@string 2" changes the third string and leaves the first two as they
    // were.
    EXPECT_NE(json.find("\"strings\": [\"太郎\",\"山田\",\"灯台\","), std::string::npos);
    EXPECT_NE(json.find("\"timeMs\": 1000,"), std::string::npos);
    // An 800 x 600 black display.
    EXPECT_NE(json.find("\"displaySha256\": \"eda525ba"), std::string::npos)
        << json.substr(json.size() - 120);
    // The PNG signature has one byte before its letters, hence the start at 1.
    EXPECT_EQ(ReadText(folder / "shot.png").substr(1, 3), "PNG");
}

// The same game runs twice, with and without the developer option. The second dump must still have
// the key, with null as its value.
TEST(HeadlessRun, DeveloperModeDumpsItsPanel) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "game");
    test::WriteScriptArchive(folder / "game/vk_data.vnk",
                             {{"_config", test::TestGame::DefaultConfig()}, {"main", "\\\n"}});
    const std::string game = "--headless '" + (folder / "game").string() + "' --run-ms 300";
    ASSERT_EQ(RunVarnokBinary(folder, game + " --developer --dump-state '" +
                                          (folder / "dev.json").string() + "'"),
              0)
        << ReadText(folder / "out.txt");
    EXPECT_NE(ReadText(folder / "dev.json")
                  .find("\"developer\": {\"panels\": [\"panel\"], "
                        "\"trace\": false"),
              std::string::npos);
    ASSERT_EQ(
        RunVarnokBinary(folder, game + " --dump-state '" + (folder / "game.json").string() + "'"),
        0);
    EXPECT_NE(ReadText(folder / "game.json").find("\"developer\": null"), std::string::npos);
}

// The folder exists but holds no archive. That counts as a failed start with status 1, not as a
// usage error.
TEST(HeadlessRun, MissingGameDataIsAnError) {
    test::TempFolder folder;
    EXPECT_EQ(RunVarnokBinary(folder, "--headless '" + folder.Path().string() + "' --run-ms 100"),
              1);
    EXPECT_NE(ReadText(folder / "out.txt").find("ゲームデータを読み込めません。"),
              std::string::npos);
}

TEST(HeadlessRun, SecondCopyEndsAtOnceWithExitCodeOne) {
    test::TempFolder folder;
    // Acquire must look in the runtime folder that the child will be given, or the two would not
    // meet at the same lock. The variable is needed just for that call.
    setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    std::string error;
    auto lock = InstanceLock::Acquire("VARNOKENGINE", &error);
    unsetenv("XDG_RUNTIME_DIR");
    // The lock object has to live until the child has ended, as the child must find it held.
    ASSERT_TRUE(lock) << error;
    // The folder has no game data either, yet the message expected below is about the lock, so the
    // lock must be tested before the data is loaded.
    EXPECT_EQ(RunVarnokBinary(folder, "--headless '" + folder.Path().string() + "' --run-ms 100"),
              1);
    // One line that says why.
    EXPECT_EQ(ReadText(folder / "out.txt"),
              "varnok: another copy of the game is already running (it holds " +
                  (folder / "run" / "VARNOKENGINE.lock").string() + ")\n");
}

// An option without its value is a usage error, while asking for help is a success. The last check
// reads the help text, as the second run has replaced the output of the first.
TEST(HeadlessRun, UsageErrorsExitWithTwo) {
    test::TempFolder folder;
    EXPECT_EQ(RunVarnokBinary(folder, "--run-ms"), 2);
    EXPECT_EQ(RunVarnokBinary(folder, "--help"), 0);
    EXPECT_NE(ReadText(folder / "out.txt").find("--dump-state"), std::string::npos);
}

}  // namespace
}  // namespace varnok
