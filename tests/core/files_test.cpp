/*
 * Runs the file helpers against real temporary folders and checks both their return values and
 * what is left on disk. Writing makes missing folders and reports failure as text, with an empty
 * string for success. The temporary-file tests go from reading a name to sweeping a folder, where
 * the writer's process id, the file's age and the target's name decide what is removed. The
 * remaining tests cover lookup without regard to case and moving a file aside under a free name.
 */
#include "core/Files.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "support/FileText.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

// Looks at the folder itself, not at those below it, and counts a name with ".tmp" anywhere in it.
int TemporariesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp") != std::string::npos) ++count;
    return count;
}

// The id of a process that has ended.
long EndedProcessId() {
    // The child leaves through _exit, so it runs none of the test program's exit handlers and
    // flushes none of its copied buffers. Waiting for it matters: until then the ended child keeps
    // its id as a zombie and could still pass for a running process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(WriteFileAtomically, NamesTheStepThatFailedAndLeavesNoTemporaryFile) {
    test::TempFolder folder;
    ASSERT_EQ(WriteFileAtomically(folder / "file", std::string_view("x")), "");
    // A file stands where a folder should be made.
    EXPECT_EQ(WriteFileAtomically(folder / "file" / "below" / "a.toml", std::string_view("x")),
              "cannot create the folder " + (folder / "file").string() + ": it is not a folder");
    // The rename over a folder fails: the temporary file goes too.
    fs::create_directories(folder / "taken" / "inside");
    // A file cannot be renamed over a folder, so this attempt gets as far as its last step before
    // it fails.
    const std::string error = WriteFileAtomically(folder / "taken", std::string_view("x"));
    // Searching backwards from position 0 tests for a prefix; the system's reason after it is left
    // open.
    EXPECT_EQ(error.rfind("cannot replace " + (folder / "taken").string() + ": ", 0), 0u) << error;
    EXPECT_EQ(TemporariesIn(folder.Path()), 0);
    // Missing folders are made, however deep.
    EXPECT_EQ(WriteFileAtomically(folder / "a/b/c.dat", std::string_view("abc")), "");
    EXPECT_EQ(ReadText(folder / "a/b/c.dat"), "abc");
    EXPECT_EQ(TemporariesIn(folder / "a/b"), 0);
}

TEST(WriteFileAtomically, AFolderThatCannotBeWrittenIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempFolder folder;
    fs::create_directories(folder / "locked");
    // Without the write permission, names in the folder can still be looked up but no entry can be
    // added.
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(
        WriteFileAtomically(folder / "locked/new/x", std::string_view("x")),
        "cannot create the folder " + (folder / "locked/new").string() + ": Permission denied");
    EXPECT_EQ(WriteFileAtomically(folder / "locked/x", std::string_view("x")),
              "cannot create a file in " + (folder / "locked").string() + ": Permission denied");
    // Gives the permissions back so that the folder can be emptied again. The checks above are
    // EXPECTs, which let the test run on to this line even when one fails.
    fs::permissions(folder / "locked", fs::perms::owner_all);
}

TEST(MakeFolders, NamesTheFirstFolderThatCannotBeMade) {
    test::TempFolder folder;
    ASSERT_EQ(WriteFileAtomically(folder / "file", std::string_view("x")), "");
    // No failure is an empty result, and the trailing slash must not count as one more folder.
    EXPECT_FALSE(MakeFolders(folder / "x/y/"));
    EXPECT_TRUE(fs::is_directory(folder / "x/y"));
    EXPECT_FALSE(MakeFolders(folder / "x"));  // already there
    const auto failure = MakeFolders(folder / "file/y/z");
    ASSERT_TRUE(failure);
    // The path named is the existing file that blocks the way, not "file/y", the first folder that
    // would have to be made.
    EXPECT_EQ(failure->path, folder / "file");
    EXPECT_EQ(failure->reason, "it is not a folder");
}

// Archive names are looked up as a game copied from Windows media spells
// them; the folder is listed once for all the names.
TEST(FolderFiles, FindsNamesWithoutRegardToCaseAsTheOneByOneLookupDoes) {
    test::TempFolder folder;
    std::ofstream(folder / "VK_DATA.VNK") << "x";
    std::ofstream(folder / "vk_gra.vnk") << "x";
    fs::create_directory(folder / "vk_bgm.vnk");  // a folder is not the archive
    const FolderFiles files(folder.Path());
    const struct {
        const char* name;
        const char* found;  // nullptr: none
    } cases[] = {{"vk_data.vnk", "VK_DATA.VNK"},
                 {"vk_gra.vnk", "vk_gra.vnk"},
                 {"VK_GRA.vnk", "vk_gra.vnk"},
                 {"vk_bgm.vnk", nullptr},
                 {"vk_se0.vnk", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = files.Find(c.name);
        const auto oneByOne = FindFileIgnoringCase(folder.Path(), c.name);
        ASSERT_EQ(found.has_value(), c.found != nullptr);
        // Both lookups must agree on whether there is a file before their results are dereferenced
        // below.
        ASSERT_EQ(oneByOne.has_value(), c.found != nullptr);
        if (found) {
            // The name comes back as the disk spells it: asking for "vk_data.vnk" gives
            // "VK_DATA.VNK".
            EXPECT_EQ(found->filename(), c.found);
            EXPECT_EQ(*found, *oneByOne);
        }
    }
}

// A name is a dot, the target, ".tmp", then digits, or a process id and a number joined by a dash.
// The last ".tmp" divides it, so ".a.tmp.b.tmp12-3" has the target "a.tmp.b" and the id 12.
// "..tmp1" is refused, as nothing would be left for the target.
TEST(TemporaryFiles, NamesAreReadAsTheyAreWritten) {
    struct Case {
        const char* name;
        bool ours;
        const char* target;
        long pid;  // -1: none in the name
    } cases[] = {
        {".Maker.toml.tmp4242-123456", true, "Maker.toml", 4242},
        {".save01.dat.tmp3080416276", true, "save01.dat", -1},  // an older build's
        {".a.tmp.b.tmp12-3", true, "a.tmp.b", 12},
        {"Maker.toml.tmp12-3", false, "", 0},  // not hidden
        {".Maker.toml.tmp", false, "", 0},
        {".Maker.toml.tmp12-", false, "", 0},
        {".Maker.toml.tmp12-3x", false, "", 0},
        {".Maker.toml", false, "", 0},
        {"..tmp1", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto name = ParseTemporaryFileName(c.name);
        ASSERT_EQ(name.has_value(), c.ours);
        // A refused name has no parts to compare.
        if (!name) continue;
        EXPECT_EQ(name->target, c.target);
        EXPECT_EQ(name->writerPid.value_or(-1), c.pid);
    }
}

TEST(TemporaryFiles, OnlyStaleOnesOfOurFilesAreRemoved) {
    using namespace std::chrono_literals;
    test::TempFolder folder;
    // The files lie one level below the folder given to the cleanup, so it has to look into
    // subfolders too.
    const fs::path keys = folder / "Software";
    const std::string ended = std::to_string(EndedProcessId());
    const std::string running = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool old;  // made an hour ago
        bool removed;
    } cases[] = {
        {".Maker.toml.tmp" + ended + "-1", false, true},     // its writer was killed
        {".Maker.toml.tmp" + running + "-2", false, false},  // a write in progress
        {".Maker.toml.tmp" + running + "-3", true, true},    // no write takes an hour
        {".Maker.toml.tmp77", false, false},                 // an older build's, maybe in use
        {".Maker.toml.tmp78", true, true},
        {".notes.txt.tmp" + ended + "-1", false, false},  // not a file of ours
        {"Maker.toml", true, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteFileAtomically(keys / c.name, std::string_view("x")), "");
        // Sets the time back after the write, which would otherwise leave the file with the
        // current time.
        if (c.old) fs::last_write_time(keys / c.name, fs::file_time_type::clock::now() - 1h);
    }
    // A link named like a temporary file is never followed nor removed.
    fs::create_symlink(keys / "Maker.toml", keys / (".Other.toml.tmp" + ended + "-1"));
    // The filter gets the target, not the name on disk: ".Maker.toml.tmp77" is asked about as
    // "Maker.toml". The length test comes first, as substr would throw if the subtraction wrapped
    // round on a shorter name.
    RemoveStaleTemporaries(folder.Path(), [](std::string_view target) {
        return target.size() > 5 && target.substr(target.size() - 5) == ".toml";
    });
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(keys / c.name), !c.removed) << c.name;
    // Asks about the link itself, where exists() would follow it to Maker.toml. By name and ended
    // writer alone it would qualify for removal.
    EXPECT_TRUE(fs::is_symlink(keys / (".Other.toml.tmp" + ended + "-1")));
}

TEST(MoveAsideKeepingEarlier, NumbersCopiesAndNeverReplacesOne) {
    test::TempFolder folder;
    const fs::path file = folder / "Maker.toml";
    std::string error;
    // Each round puts a new file at the same path, so the second and third find the earlier
    // copies' names taken. The oldest copy keeps the plain suffix and later ones count up from 1.
    for (const char* content : {"first", "second", "third"}) {
        ASSERT_EQ(WriteFileAtomically(file, std::string_view(content)), "");
        ASSERT_TRUE(MoveAsideKeepingEarlier(file, ".damaged", error)) << error;
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(ReadText(folder / "Maker.toml.damaged"), "first");
    EXPECT_EQ(ReadText(folder / "Maker.toml.damaged.1"), "second");
    EXPECT_EQ(ReadText(folder / "Maker.toml.damaged.2"), "third");
    // With nothing to move the call returns false and the error names the file.
    EXPECT_FALSE(MoveAsideKeepingEarlier(folder / "missing.toml", ".damaged", error));
    EXPECT_NE(error.find("missing.toml"), std::string::npos);
}

}  // namespace
}  // namespace varnok
