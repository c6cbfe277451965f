#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/Files.hpp"
#include "save/format/SlotFile.hpp"
#include "save/format/SystemData.hpp"
#include "support/TestGame.hpp"

extern char** environ;

namespace varnok {
namespace {

// Starts the real program on `game`, its settings and runtime folders inside
// `folder`; returns its process id.
pid_t StartVarnok(const test::TempFolder& folder, const std::filesystem::path& game) {
    const std::string home = "HOME=" + folder.Path().string();
    const std::string config = "XDG_CONFIG_HOME=" + (folder / "config").string();
    const std::string runtime = "XDG_RUNTIME_DIR=" + (folder / "run").string();
    const std::string binary = VARNOK_VARNOK_BINARY;
    const std::string gameArg = game.string();
    std::vector<char*> env{const_cast<char*>(home.c_str()), const_cast<char*>(config.c_str()),
                           const_cast<char*>(runtime.c_str()), nullptr};
    std::vector<char*> args{const_cast<char*>(binary.c_str()),  const_cast<char*>("--headless"),
                            const_cast<char*>(gameArg.c_str()), const_cast<char*>("--run-ms"),
                            const_cast<char*>("100000000"),     nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, binary.c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// A game that saves to slot 1 over and over, each time with another V001.
// Killed at random moments in the middle of that, the program must always
// leave a whole slot file and a whole system data file behind.
TEST(SaveKill, AKilledSaveLeavesThePreviousSlotWhole) {
    test::TempFolder folder;
    const std::filesystem::path game = folder / "game";
    std::filesystem::create_directories(game);
    std::filesystem::create_directories(folder / "run");
    test::WriteScriptArchive(game / "vk_data.vnk",
                             {{"_config", test::TestGame::DefaultConfig()},
                              {"main", ":again\n!V001=V001+1\n@save\n@go again\n"}});
    const std::filesystem::path slot = game / "save" / "save01.dat";
    std::mt19937 random(12345);
    int sawSlot = 0;
    std::int32_t lastCount = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = StartVarnok(folder, game);
        ASSERT_GT(pid, 0);
        // The first round waits for the first save, however slow the start.
        for (int wait = 0; wait < 200 && !std::filesystem::exists(slot); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 200));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended on its own: " << status;

        if (const auto bytes = ReadWholeFile(slot)) {
            std::string error;
            const auto parsed = ParseSlotFile(*bytes, &error);
            ASSERT_TRUE(parsed) << error;
            EXPECT_GE(parsed->values[1], 1);
            lastCount = std::max(lastCount, parsed->values[1]);
            ++sawSlot;
        }
        if (const auto bytes = ReadWholeFile(game / "save0.dat")) {
            std::string error;
            EXPECT_TRUE(ParseSystemData(*bytes, &error)) << error;
        }
    }
    // Each start removes what the kill before it left half written.
    const pid_t pid = StartVarnok(folder, game);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    int temporaries = 0;
    for (const auto& folderToScan : {game, game / "save"})
        for (const auto& entry : std::filesystem::directory_iterator(folderToScan))
            if (entry.path().filename().string().find(".tmp") != std::string::npos) ++temporaries;
    EXPECT_LE(temporaries, 3);
    EXPECT_EQ(sawSlot, 8);
    EXPECT_GT(lastCount, 1) << sawSlot;  // a run saved more than once before being killed
}

}  // namespace
}  // namespace varnok
