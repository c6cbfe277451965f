/*
 * Saves a 2500-byte file over an 1800-byte one through a file-operations object that records each
 * step and can be told to fail at one of them. The tests check the order of the steps, the state
 * of the target after a fault, and the error text. The fixture gives each test its own folder,
 * target path and contents, and its one helper passes the file operations in use to the write.
 */
#include <gtest/gtest.h>

#include "core/FileFaults.hpp"
#include "core/Files.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileOperations;
using test::FileFault;
using test::FileStep;

// A file written in three steps of at most 1000 bytes, over an older one of
// another size.
struct AtomicWrite : ::testing::Test {
    test::TempFolder folder;
    fs::path file = folder / "data.bin";
    std::vector<std::uint8_t> previous = std::vector<std::uint8_t>(1800, 'o');
    // At 1000 bytes a step this takes three writes: 1000, 1000 and 500.
    std::vector<std::uint8_t> next = std::vector<std::uint8_t>(2500, 'n');

    std::string Write(FileOperations& files) { return WriteFileAtomically(file, next, files); }
};

TEST_F(AtomicWrite, TheDataIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
    FaultyFileOperations files(1000);
    ASSERT_EQ(Write(files), "");
    const std::vector<FileStep> expected{
        FileStep::Open,       FileStep::Write,      FileStep::Write,  FileStep::Write,
        FileStep::Sync,       FileStep::Close,      FileStep::Rename, FileStep::OpenFolder,
        FileStep::SyncFolder, FileStep::CloseFolder};
    EXPECT_EQ(files.Steps(), expected);
    EXPECT_EQ(test::BytesOf(file), next);
}

TEST_F(AtomicWrite, NoFaultAtAnyStepLosesTheOldFile) {
    test::FaultSubject subject;
    subject.file = file;
    subject.chunk = 1000;
    // The older file is written with the default operations, so no planned fault can hit the
    // preparation.
    subject.makePrevious = [&] { ASSERT_EQ(WriteFileAtomically(file, previous), ""); };
    subject.save = [&](FileOperations& files) {
        const std::string error = Write(files);
        // Both flags come from the one error string, so exactly one of them is true.
        return test::SaveAttempt{error.empty(), !error.empty()};
    };
    subject.isNew = [&](const std::vector<std::uint8_t>& bytes) { return bytes == next; };
    // Stands for the cleanup at the next program start: only temporary files whose target is
    // data.bin may go.
    subject.nextStart = [&] {
        RemoveStaleTemporaries(folder.Path(),
                               [](std::string_view target) { return target == "data.bin"; });
    };
    // The lower bound keeps the test from passing when hardly any fault was tried.
    EXPECT_GE(test::CheckEveryFault(subject), 30);
}

TEST_F(AtomicWrite, TheErrorNamesTheStepThatFailedAndWhy) {
    const std::string path = file.string();
    struct Case {
        FileStep step;
        FileFault fault;
        std::string error;
    } cases[] = {
        {FileStep::Open, FileFault::DiskFull,
         "cannot create a file in " + folder.Path().string() + ": No space left on device"},
        {FileStep::Write, FileFault::Error, "cannot write " + path + ": Input/output error"},
        {FileStep::Write, FileFault::DiskFull,
         "cannot write " + path + ": No space left on device"},
        // Asking again for ever would hang the game: a write that takes
        // nothing is a full disk.
        {FileStep::Write, FileFault::NoProgress,
         "cannot write " + path + ": No space left on device"},
        {FileStep::Sync, FileFault::Error, "cannot flush " + path + ": Input/output error"},
        {FileStep::Close, FileFault::DiskFull,
         "cannot write " + path + ": No space left on device"},
        {FileStep::Rename, FileFault::Error, "cannot replace " + path + ": Input/output error"},
        {FileStep::SyncFolder, FileFault::Error,
         "cannot flush the folder of " + path + ": Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(test::StepName(c.step)) + ", " + test::FaultName(c.fault));
        FaultyFileOperations recorder(1000);
        // A run without faults lists the steps, so that a step can be turned into its position.
        ASSERT_EQ(Write(recorder), "");
        const auto& steps = recorder.Steps();
        // The first step of that kind is taken: Open is 0, Write 1, Sync 4, Close 5, Rename 6 and
        // SyncFolder 8.
        const auto at = std::find(steps.begin(), steps.end(), c.step) - steps.begin();
        // A new object starts with no steps recorded, so the position counts from this write's
        // first step.
        FaultyFileOperations files(1000);
        files.FailAt(static_cast<std::size_t>(at), c.fault);
        EXPECT_EQ(Write(files), c.error);
    }
}

}  // namespace
}  // namespace varnok
