#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "resources/SettingsStore.hpp"
#include "save/format/RecollectionFile.hpp"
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

// How many times the program is killed: VARNOK_SAVE_KILL_ROUNDS, else 100.
int KillRounds() {
    if (const char* text = std::getenv("VARNOK_SAVE_KILL_ROUNDS")) {
        const int rounds = std::atoi(text);
        if (rounds > 0) return rounds;
    }
    return 100;
}

// What changes with every save of the file: its inode and modification time
// (all zero when it is missing).
std::array<long long, 3> SaveMark(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {static_cast<long long>(info.st_ino), info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// The temporary files of atomic writes in the folders.
int TemporariesIn(std::initializer_list<std::filesystem::path> folders) {
    int count = 0;
    std::error_code ec;
    for (const auto& folder : folders)
        for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (ParseTemporaryFileName(it->path().filename().string())) ++count;
    return count;
}

// A game that saves to slot 1 over and over, each time with a counter one
// higher, kept across runs in G0 (written with the system data after the
// slot). Killed at random moments of that, again and again, the program must
// always leave a whole slot no older than the one before, a whole system
// data file, recollection file and settings file, and no more than the one
// temporary file that the write it was killed in left: each start removes
// what the kill before it left.
TEST(SaveKill, AKilledSaveLeavesThePreviousSlotWhole) {
    test::TempFolder folder;
    const std::filesystem::path game = folder / "game";
    std::filesystem::create_directories(game);
    std::filesystem::create_directories(folder / "run");
    test::WriteScriptArchive(game / "vk_data.vnk",
                             {{"_config", test::TestGame::DefaultConfig()},
                              {"main",
                               "!V001=G0\n:again\n!V001=V001+1\n!G0=V001\n@save\n"
                               "@go again\n"}});
    const std::filesystem::path slot = game / "save" / "save01.dat";
    const std::filesystem::path settings = folder / "config" / "varnok";
    const int rounds = KillRounds();
    std::mt19937 random(12345);
    int sawSlot = 0;
    std::int32_t lastCount = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const auto before = SaveMark(slot);
        const pid_t pid = StartVarnok(folder, game);
        ASSERT_GT(pid, 0);
        // Once this run has saved, it is in its loop of saves; however slow
        // the start, the kill falls among the writes. A debug build saves
        // about every 17 ms: the kill comes within about two saves.
        const auto start = std::chrono::steady_clock::now();
        while (SaveMark(slot) == before &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        const bool saving = SaveMark(slot) != before;
        if (saving) std::this_thread::sleep_for(std::chrono::microseconds(random() % 35000));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended on its own: " << status;
        ASSERT_TRUE(saving) << "the run did not save";

        const auto slotBytes = ReadWholeFile(slot);
        ASSERT_TRUE(slotBytes) << "no slot after the kill";
        std::string error;
        const auto parsed = ParseSlotFile(*slotBytes, &error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_GE(parsed->values[1], std::max(lastCount, 1));
        lastCount = std::max(lastCount, parsed->values[1]);
        ++sawSlot;
        const auto system = ReadWholeFile(game / "save0.dat");
        ASSERT_TRUE(system);
        EXPECT_TRUE(ParseSystemData(*system, &error)) << error;
        if (const auto recollection = ReadWholeFile(game / "kaiso.dat"))
            EXPECT_TRUE(ParseRecollectionFile(*recollection, &error)) << error;
        CollectingDiagnostics diagnostics;
        FileSettingsStore store(settings, diagnostics);
        EXPECT_LE(store.Open("Software\\Test")->ReadInteger("test", "GV00", 0), lastCount);
        EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
        EXPECT_LE(TemporariesIn({game, settings}), 1);
    }
    EXPECT_EQ(sawSlot, rounds);
    EXPECT_GT(lastCount, 1);
}

}  // namespace
}  // namespace varnok
