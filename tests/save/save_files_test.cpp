/*
 * Checks the housekeeping of the save folder on a real temporary folder: which leftover files a
 * start removes, and how a folder that cannot take saves is described. An empty string means
 * success here, both from WriteFileAtomically and from SaveFolderProblem.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Files.hpp"
#include "save/SaveFiles.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

TEST(SaveFiles, StaleTemporariesOfSaveFilesAreRemoved) {
    test::TempFolder folder;
    // Only temporaries of names the game itself uses may go. save0.dat and save01.dat are such
    // names, but save1.dat is not, so its temporary stays, as does the finished save01.dat.
    for (const char* name : {".save01.dat.tmp123", ".save0.dat.tmp9", ".kaiso.dat.tmp1",
                             ".notes.dat.tmp1", "save01.dat", ".save1.dat.tmp2"})
        ASSERT_EQ(WriteFileAtomically(folder / name, std::string_view("x")), "");
    RemoveStaleSaveTemporaries(folder.Path());
    for (const char* gone : {".save01.dat.tmp123", ".save0.dat.tmp9", ".kaiso.dat.tmp1"})
        EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
    for (const char* kept : {".notes.dat.tmp1", "save01.dat", ".save1.dat.tmp2"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
}

// A run killed while it tried the folder leaves its probe file: the next
// start removes it, and one that has this run's process id (an earlier run
// had it) does not make the folder look unwritable.
TEST(SaveFiles, ProbesOfKilledRunsAreRemovedAndNeverInTheWay) {
    test::TempFolder folder;
    const std::string ours = ".varnok-probe-" + std::to_string(::getpid());
    for (const std::string& name : {ours, std::string(".varnok-probe-1")})
        ASSERT_EQ(WriteFileAtomically(folder / name, std::string_view("x")), "");
    // The part after the last dash is not a number, so this is no probe and must survive.
    ASSERT_EQ(WriteFileAtomically(folder / ".varnok-probe-notes", std::string_view("x")), "");
    // The check has to cope with a file already at its own probe name, and it leaves none behind.
    EXPECT_EQ(SaveFolderProblem(folder.Path()), "");
    EXPECT_FALSE(std::filesystem::exists(folder / ours));
    RemoveStaleSaveTemporaries(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(folder / ".varnok-probe-1"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".varnok-probe-notes"));
}

TEST(SaveFiles, FolderProblemsNameWhatIsWrong) {
    test::TempFolder folder;
    ASSERT_EQ(WriteFileAtomically(folder / "file", std::string_view("x")), "");
    EXPECT_EQ(SaveFolderProblem(folder / "file"), "it is not a folder");
    // A folder cannot be made below a plain file, so creation itself fails here.
    EXPECT_NE(SaveFolderProblem(folder / "file" / "below").find("cannot be created"),
              std::string::npos);
    // Missing folders, parents included, are created by the check rather than reported.
    EXPECT_EQ(SaveFolderProblem(folder / "new" / "saves"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "new" / "saves"));
}

}  // namespace
}  // namespace varnok
