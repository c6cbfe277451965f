/*
 * Starts the real program headless on a tiny game and checks how start-up copes with a lock folder
 * open to others, a dead run's temporary file, and a save folder that is a file or missing. The
 * fixture puts the game on disk, Run waits for the program to end, and Output reads what that run
 * printed. Each Run overwrites the same out.txt, so Output belongs to the latest one. The command
 * line test calls the parser in-process instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "app/CommandLine.hpp"
#include "core/Files.hpp"
#include "support/FileText.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

// A tiny game and the real program run on it with its home, settings and
// temporary folders inside one test folder.
struct StartUpProblems : ::testing::Test {
    test::TempFolder folder;
    fs::path game = folder / "game";

    StartUpProblems() {
        fs::create_directories(game);
        test::WriteScriptArchive(game / "vk_data.vnk",
                                 {{"_config", test::TestGame::DefaultConfig()}, {"main", "\\\n"}});
    }

    // `environment`: words for env before the home folders: "-u NAME" removes
    // a variable, "NAME=VALUE" sets one.
    int Run(const std::string& environment, const std::string& args) {
        // The caller's words come first because env takes options such as -u only ahead of the
        // assignments. Standard error joins standard output in out.txt, so Output holds both.
        const std::string command = "env " + environment + " HOME='" + folder.Path().string() +
                                    "' XDG_CONFIG_HOME='" + (folder / "config").string() +
                                    "' '" VARNOK_VARNOK_BINARY "' --headless '" + game.string() +
                                    "' --run-ms 200 " + args + " >'" +
                                    (folder / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code: on Linux exit 1 arrives as 256 and is
        // turned back into 1 here.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return ReadText(folder / "out.txt"); }
    std::string Runtime() const { return "XDG_RUNTIME_DIR='" + (folder / "run").string() + "'"; }
};

TEST_F(StartUpProblems, ALockFolderOthersCouldUseIsRefusedWithTheReason) {
    const fs::path temporary = folder / "tmp";
    const fs::path lockFolder = temporary / ("varnok-" + std::to_string(::getuid()));
    fs::create_directories(lockFolder);
    // Set apart from the creation because the umask trims the mode of a new folder: 0777 under
    // umask 022 would become 0755.
    ASSERT_EQ(::chmod(lockFolder.c_str(), 0777), 0);
    EXPECT_EQ(Run("-u XDG_RUNTIME_DIR TMPDIR='" + temporary.string() + "'", ""), 1);
    EXPECT_EQ(Output(), "varnok: cannot take the single-instance lock: " + lockFolder.string() +
                            " is open to other users (mode 0777); remove it, or set "
                            "XDG_RUNTIME_DIR to a folder of your own\n");
    EXPECT_FALSE(fs::exists(lockFolder / "VARNOKENGINE.lock"));
    // Once it is gone the game makes its own and runs.
    fs::remove_all(lockFolder);
    EXPECT_EQ(Run("-u XDG_RUNTIME_DIR TMPDIR='" + temporary.string() + "'", ""), 0) << Output();
}

TEST_F(StartUpProblems, TemporarySettingsFilesOfAKilledRunAreRemoved) {
    // Forking a child and reaping it yields the id of a process that has ended, so the temporary
    // file named after it has no living owner.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const fs::path left =
        folder / "config/varnok/Software" / (".Test.toml.tmp" + std::to_string(ended) + "-7");
    // An empty string means the write succeeded. The text stops in the middle of an assignment, as
    // a cut-off write would.
    ASSERT_EQ(WriteFileAtomically(left, std::string_view("[test]\nVol1 = ")), "");
    ASSERT_EQ(Run(Runtime(), ""), 0) << Output();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(folder / "config/varnok/Software/Test.toml"));
}

TEST_F(StartUpProblems, ASaveFolderThatIsAFileIsNamedAtStartUp) {
    ASSERT_EQ(WriteFileAtomically(folder / "saves", std::string_view("x")), "");
    // The bad save folder only causes a warning; the run still ends with 0.
    EXPECT_EQ(Run(Runtime(), "--save-dir '" + (folder / "saves").string() + "'"), 0);
    const std::string output = Output();
    EXPECT_EQ(output.find("varnok: warning: saved games cannot be written to \"" +
                          (folder / "saves").string() + "\": it is not a folder\n"),
              0u)
        << output;
    // Said once: the system data that cannot be written there either adds
    // nothing to it.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}

TEST_F(StartUpProblems, AMissingSaveFolderIsMade) {
    ASSERT_EQ(Run(Runtime(), "--save-dir '" + (folder / "new/saves").string() + "'"), 0)
        << Output();
    EXPECT_EQ(Output(), "");
    EXPECT_TRUE(fs::exists(folder / "new/saves/save0.dat"));
}

TEST(CommandLine, AnEmptyFileOrFolderNameIsAMistake) {
    for (const char* option : {"--save-dir", "--input", "--screenshot", "--dump-state"}) {
        std::string error;
        // The empty string is passed as the option's value, which differs from leaving the value
        // out.
        EXPECT_FALSE(ParseCommandLine({"--headless", option, ""}, error)) << option;
        EXPECT_EQ(error, std::string(option) + " needs a file or folder, not an empty name");
    }
}

}  // namespace
}  // namespace varnok
