/*
 * Starts whole test games in a folder and follows the system data between save0.dat, kaiso.dat and
 * the engine's memory. Files needed at start-up are written before Start, which merges them into
 * the state; SaveSystemData later merges memory and file again and writes the result. The tests
 * then compare the files, the flags in memory and the display counter, and look at what a missing,
 * damaged or unchanged file leads to.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/Files.hpp"
#include "save/format/RecollectionFile.hpp"
#include "save/format/SystemData.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// Gives nothing both for a missing file and for one that parsing refuses, so a result also means
// that size and checksum were right.
std::optional<SystemDataFile> ReadSystemFile(const TestGame& game) {
    const auto bytes = ReadWholeFile(game.folder / "save0.dat");
    if (!bytes) return std::nullopt;
    return ParseSystemData(*bytes, nullptr);
}

// Returns void because ASSERT_EQ needs that. A failure leaves this helper but not the calling
// test. WriteFileAtomically reports success with an empty string.
void WriteSystemFile(const TestGame& game, const SystemDataFile& data) {
    ASSERT_EQ(WriteFileAtomically(game.folder / "save0.dat", SerializeSystemData(data)), "");
}

TEST(SystemDataKeeper, StartUpMergesTheFileAndTakesItsCounter) {
    TestGame game({{"main", "\\\n"}});
    auto data = std::make_unique<SystemDataFile>();
    data->eFlags[0] = 0x80;       // E007
    data->pictureSeen[1] = 0x01;  // picture 8
    data->sceneSeen[249] = 0x80;  // scene 1999
    data->readMarks[5] = 0x04;    // read mark 42
    StoreDisplayCounter(*data, 77);
    WriteSystemFile(game, *data);
    game.Start();
    // The file's blocks go by other names in memory: pictureSeen fills cgSeen and sceneSeen fills
    // recollectionUnlocked.
    const Variables& v = game.engine().state.variables;
    EXPECT_TRUE(v.e.Test(7));
    EXPECT_TRUE(v.cgSeen.Test(8));
    EXPECT_TRUE(v.recollectionUnlocked.Test(1999));
    EXPECT_TRUE(game.engine().state.readMarks.Test(42));
    EXPECT_EQ(game.engine().saves.systemData.displayCounter, 77);
}

TEST(SystemDataKeeper, DeletingTheFileLosesNothing) {
    TestGame game({{"main", "\\\n"}});
    game.Start();
    Engine& engine = game.engine();
    engine.state.variables.e.Set(5);
    engine.state.readMarks.Set(80000);
    engine.saves.systemData.displayCounter = 12;
    ASSERT_TRUE(engine.saves.SaveSystemData(false));
    std::filesystem::remove(game.folder / "save0.dat");
    // Nothing in memory changed since the first save, so the missing file alone must cause this
    // write. Flags and counter come from memory.
    ASSERT_TRUE(engine.saves.SaveSystemData(false));
    const auto file = ReadSystemFile(game);
    ASSERT_TRUE(file);  // complete, with a valid checksum
    EXPECT_EQ(file->eFlags[0], 0x20);
    EXPECT_EQ(file->readMarks[10000], 0x01);
    EXPECT_EQ(DisplayCounter(*file), 12);
}

TEST(SystemDataKeeper, OneChangedByteMakesTheNextStartIgnoreTheFile) {
    TestGame game({{"main", "\\\n"}});
    auto data = std::make_unique<SystemDataFile>();
    data->eFlags[0] = 0x80;
    StoreDisplayCounter(*data, 9);
    std::vector<std::uint8_t> bytes = SerializeSystemData(*data);
    // The byte with E007 stays intact, yet the flag must not be set: one wrong byte makes start-up
    // drop the whole file, counter included.
    bytes[600] ^= 0x01;
    ASSERT_EQ(WriteFileAtomically(game.folder / "save0.dat", bytes), "");
    game.Start();
    EXPECT_FALSE(game.engine().state.variables.e.Test(7));
    EXPECT_FALSE(game.engine().state.variables.e.Test(0));
    EXPECT_EQ(game.engine().saves.systemData.displayCounter, 0);
    const auto file = ReadSystemFile(game);
    ASSERT_TRUE(file);  // rewritten from memory
    EXPECT_EQ(file->eFlags[0], 0);
}

TEST(SystemDataKeeper, AClearedEFlagComesBackFromTheFile) {
    TestGame game({{"main", "\\\n"}});
    game.Start();
    Engine& engine = game.engine();
    engine.state.variables.e.Set(3);
    ASSERT_TRUE(engine.saves.SaveSystemData(false));
    // Clearing works in memory only. The next save ORs the file into memory before writing, so the
    // flag is set again and a stored E flag cannot be taken back this way.
    engine.state.variables.e.Clear(3);
    ASSERT_TRUE(engine.saves.SaveSystemData(false));
    EXPECT_TRUE(engine.state.variables.e.Test(3));
}

TEST(SystemDataKeeper, TwoClearsGiveTwoAndTheGlobalsAreStored) {
    TestGame game({{"main", "@gameclr\n@gameclr\n!G3=42\n@gameclr\n\\\n"}});
    game.Start();
    // The script runs here, not in Start. It reaches @gameclr three times, and each one adds to
    // the count.
    game.RunFor(500);
    Engine& engine = game.engine();
    EXPECT_EQ(engine.state.variables.S(SystemValue::ClearCount), 3);
    EXPECT_TRUE(engine.state.variables.e.Test(999));
    // The clear count and the global variable are stored under two different keys of the settings.
    EXPECT_EQ(game.settings.Open("Software\\Owlgrove")->ReadInteger("lumo", "Clear", 0), 3);
    EXPECT_EQ(game.settings.Open("Software\\Test")->ReadInteger("test", "GV03", 0), 42);
    const auto file = ReadSystemFile(game);
    ASSERT_TRUE(file);
    // Flag 999 is 124 * 8 + 7, so byte 124 holds 0x80.
    EXPECT_EQ(file->eFlags[999 / 8], 1 << (999 % 8));  // saved by the clear itself
}

TEST(SystemDataKeeper, SpriteCommandsCountUnlessAutoModeRunsAtSpeedOne) {
    // The third @spr runs while S026 is 1 and is left out, so the counter stops at 2.
    TestGame game({{"main", "@spr 0\n@spr 0\n!S026=1\n@spr 0\n!S026=0\n\\\n"}});
    game.Start();
    game.RunFor(2000);
    Engine& engine = game.engine();
    EXPECT_EQ(engine.saves.systemData.displayCounter, 2);
    ASSERT_TRUE(engine.saves.SaveSystemData(false));
    const auto file = ReadSystemFile(game);
    ASSERT_TRUE(file);
    EXPECT_EQ(DisplayCounter(*file), 2);
}

TEST(SystemDataKeeper, RecollectionSlotsAreKeptBetweenRuns) {
    TestGame game({{"main", "\\\n"}});
    RecollectionFile slots;
    slots.slots[2].name.Assign("mine");
    slots.slots[2].scenes[0] = 14;
    ASSERT_EQ(WriteFileAtomically(game.folder / "kaiso.dat", SerializeRecollectionFile(slots)), "");
    game.Start();
    EXPECT_EQ(game.engine().saves.systemData.recollection.slots[2].scenes[0], 14);
    // Start-up must leave the file as it was, byte for byte.
    const auto bytes = ReadWholeFile(game.folder / "kaiso.dat");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, SerializeRecollectionFile(slots));
}

// Every start and close saves the system data; what did not change stays on
// disk as it was instead of being written again (each write waits for the
// disk twice).
TEST(SystemDataKeeper, UnchangedFilesAreNotWrittenAgain) {
    TestGame game({{"main", "\\\n"}});
    game.Start();
    Engine& engine = game.engine();
    // The inode tells whether a file was replaced even if its content is the same. A missing file
    // gives 0, which is ruled out below, since two missing files would otherwise count as
    // unchanged.
    const auto inode = [&](const char* name) {
        struct stat info {};
        return ::stat((game.folder / name).c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    const ino_t system = inode("save0.dat"), recollection = inode("kaiso.dat");
    ASSERT_NE(system, 0u);
    ASSERT_NE(recollection, 0u);

    ASSERT_TRUE(engine.saves.SaveSystemData(false));
    EXPECT_EQ(inode("save0.dat"), system);
    EXPECT_EQ(inode("kaiso.dat"), recollection);

    // A write replaces the file (a new one renamed over it).
    engine.state.variables.e.Set(3);
    ASSERT_TRUE(engine.saves.SaveSystemData(false));
    // The new file exists next to the old one until the rename, so the two cannot share an inode.
    // The changed flag belongs to save0.dat alone, and kaiso.dat must stay.
    EXPECT_NE(inode("save0.dat"), system);
    EXPECT_EQ(inode("kaiso.dat"), recollection);
    const auto file = ReadSystemFile(game);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->eFlags[0], 0x08);
}

}  // namespace
}  // namespace varnok
