#pragma once

// Faults at every step of an atomic file write: a double of the writer's
// system calls that fails the call numbered N in a chosen way, the rules of
// what each fault must leave behind, and a driver that runs a save through
// every step and every fault and checks the rules.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/FileOperations.hpp"
#include "core/Files.hpp"

namespace varnok::test {

// The calls of one atomic write, in their order.
enum class FileStep { Open, Write, Sync, Close, Rename, OpenFolder, SyncFolder, CloseFolder };

inline const char* StepName(FileStep step) {
    switch (step) {
        case FileStep::Open:
            return "open";
        case FileStep::Write:
            return "write";
        case FileStep::Sync:
            return "fsync";
        case FileStep::Close:
            return "close";
        case FileStep::Rename:
            return "rename";
        case FileStep::OpenFolder:
            return "open folder";
        case FileStep::SyncFolder:
            return "fsync folder";
        case FileStep::CloseFolder:
            return "close folder";
    }
    return "?";
}

enum class FileFault {
    Error,        // EIO: a pulled drive, a failing disk
    DiskFull,     // ENOSPC
    ShortWrite,   // the write takes half of what it is given; the writer must go on
    NoProgress,   // the write takes nothing and reports no error
    Unsupported,  // EINVAL: a file system that cannot flush a folder
    Crash,        // the process ends instead of making the call
};

inline const char* FaultName(FileFault fault) {
    switch (fault) {
        case FileFault::Error:
            return "EIO";
        case FileFault::DiskFull:
            return "ENOSPC";
        case FileFault::ShortWrite:
            return "short write";
        case FileFault::NoProgress:
            return "write of nothing";
        case FileFault::Unsupported:
            return "EINVAL";
        case FileFault::Crash:
            return "crash";
    }
    return "?";
}

// What a save with one fault must leave behind.
enum class FaultOutcome {
    Written,                // told as done; the new file whole
    FailedKeepingOld,       // told as failed; the old file as it was, no temporary file
    FailedAfterReplacing,   // told as failed; the new file whole, no temporary file
    CrashedKeepingOld,      // the old file as it was; the temporary file, once made, is
                            // left for the next start to remove
    CrashedAfterReplacing,  // the new file whole, no temporary file
};

struct FaultRule {
    FileStep step;
    FileFault fault;
    FaultOutcome outcome;
};

inline constexpr FaultRule kFaultRules[] = {
    {FileStep::Open, FileFault::Error, FaultOutcome::FailedKeepingOld},
    {FileStep::Open, FileFault::DiskFull, FaultOutcome::FailedKeepingOld},
    {FileStep::Open, FileFault::Crash, FaultOutcome::CrashedKeepingOld},
    {FileStep::Write, FileFault::Error, FaultOutcome::FailedKeepingOld},
    {FileStep::Write, FileFault::DiskFull, FaultOutcome::FailedKeepingOld},
    {FileStep::Write, FileFault::ShortWrite, FaultOutcome::Written},
    {FileStep::Write, FileFault::NoProgress, FaultOutcome::FailedKeepingOld},
    {FileStep::Write, FileFault::Crash, FaultOutcome::CrashedKeepingOld},
    {FileStep::Sync, FileFault::Error, FaultOutcome::FailedKeepingOld},
    {FileStep::Sync, FileFault::DiskFull, FaultOutcome::FailedKeepingOld},
    {FileStep::Sync, FileFault::Crash, FaultOutcome::CrashedKeepingOld},
    {FileStep::Close, FileFault::Error, FaultOutcome::FailedKeepingOld},
    {FileStep::Close, FileFault::DiskFull, FaultOutcome::FailedKeepingOld},
    {FileStep::Close, FileFault::Crash, FaultOutcome::CrashedKeepingOld},
    {FileStep::Rename, FileFault::Error, FaultOutcome::FailedKeepingOld},
    {FileStep::Rename, FileFault::DiskFull, FaultOutcome::FailedKeepingOld},
    {FileStep::Rename, FileFault::Crash, FaultOutcome::CrashedKeepingOld},
    // After the rename the new file is in place whatever happens; only a
    // folder that was opened and could not be flushed makes the save
    // uncertain.
    {FileStep::OpenFolder, FileFault::Error, FaultOutcome::Written},
    {FileStep::OpenFolder, FileFault::Crash, FaultOutcome::CrashedAfterReplacing},
    {FileStep::SyncFolder, FileFault::Error, FaultOutcome::FailedAfterReplacing},
    {FileStep::SyncFolder, FileFault::Unsupported, FaultOutcome::Written},
    {FileStep::SyncFolder, FileFault::Crash, FaultOutcome::CrashedAfterReplacing},
    {FileStep::CloseFolder, FileFault::Error, FaultOutcome::Written},
    {FileStep::CloseFolder, FileFault::Crash, FaultOutcome::CrashedAfterReplacing},
};

// How a child process that met a Crash fault ends.
inline constexpr int kCrashExitCode = 86;

// The system's calls, each write cut to at most `chunk` bytes (as the system
// may cut one, so that a file takes several write steps), every call
// recorded, and the call numbered `step` (from 0, in the order made) given
// the fault instead of its work.
class FaultyFileOperations final : public FileOperations {
  public:
    explicit FaultyFileOperations(std::size_t chunk = 64 * 1024) : chunk_(chunk) {}
    void FailAt(std::size_t step, FileFault fault) {
        failAt_ = step;
        fault_ = fault;
    }
    const std::vector<FileStep>& Steps() const { return steps_; }
    bool FaultMet() const { return faultMet_; }

    int Open(const char* path, int flags, mode_t mode) override {
        const bool folder = (flags & O_DIRECTORY) != 0;
        if (Meets(folder ? FileStep::OpenFolder : FileStep::Open)) return -1;
        const int fd = system_.Open(path, flags, mode);
        if (fd >= 0 && folder) folders_.insert(fd);
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        const std::size_t cut = std::min(size, chunk_);
        if (!Meets(FileStep::Write)) return system_.Write(fd, data, cut);
        if (fault_ == FileFault::ShortWrite)
            return system_.Write(fd, data, std::max<std::size_t>(cut / 2, 1));
        return fault_ == FileFault::NoProgress ? 0 : -1;
    }
    int Sync(int fd) override {
        if (Meets(folders_.count(fd) ? FileStep::SyncFolder : FileStep::Sync)) return -1;
        return system_.Sync(fd);
    }
    int Close(int fd) override {
        const bool folder = folders_.erase(fd) > 0;
        if (Meets(folder ? FileStep::CloseFolder : FileStep::Close)) {
            // A failed close still releases the descriptor, as on Linux.
            system_.Close(fd);
            errno = fault_ == FileFault::DiskFull ? ENOSPC : EIO;
            return -1;
        }
        return system_.Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        if (Meets(FileStep::Rename)) return -1;
        return system_.Rename(from, to);
    }
    int Unlink(const char* path) override { return system_.Unlink(path); }

  private:
    // Records the call; true, with errno set, when it is the one to fail. A
    // crash ends the process here, as a kill would.
    bool Meets(FileStep step) {
        const std::size_t index = steps_.size();
        steps_.push_back(step);
        if (!failAt_ || index != *failAt_) return false;
        faultMet_ = true;
        switch (fault_) {
            case FileFault::Crash:
                ::_exit(kCrashExitCode);
            case FileFault::Error:
                errno = EIO;
                break;
            case FileFault::DiskFull:
                errno = ENOSPC;
                break;
            case FileFault::Unsupported:
                errno = EINVAL;
                break;
            case FileFault::ShortWrite:
            case FileFault::NoProgress:
                break;
        }
        return true;
    }

    SystemFileOperations system_;
    std::size_t chunk_;
    std::optional<std::size_t> failAt_;
    FileFault fault_ = FileFault::Error;
    bool faultMet_ = false;
    std::vector<FileStep> steps_;
    std::set<int> folders_;
};

// Runs `work` in a child process that ends there, as a run killed in the
// middle would: true when the child died at its Crash fault.
inline bool DiesInChild(const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == kCrashExitCode;
}

// The temporary files of `file` beside it.
inline int TemporariesOf(const std::filesystem::path& file) {
    int count = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto name = ParseTemporaryFileName(it->path().filename().string());
        if (name && name->target == file.filename().string()) ++count;
    }
    return count;
}

// What an attempt to save told: whether it was reported as done, and whether
// the player (or the log) was told that it failed.
struct SaveAttempt {
    bool done = false;
    bool failureTold = false;
};

// One kind of file the engine writes, as the fault driver sees it.
struct FaultSubject {
    std::filesystem::path file;
    std::size_t chunk = 64 * 1024;  // write steps of at most this size
    // Writes the good previous file with the system's calls and readies the
    // game for a save that writes something else.
    std::function<void()> makePrevious;
    // Saves through `files`.
    std::function<SaveAttempt(FileOperations& files)> save;
    // Whether the bytes are the whole new file that `save` writes.
    std::function<bool(const std::vector<std::uint8_t>&)> isNew;
    // What the next start does with what a killed save left.
    std::function<void()> nextStart;
};

inline std::vector<std::uint8_t> BytesOf(const std::filesystem::path& file) {
    return ReadWholeFile(file).value_or(std::vector<std::uint8_t>{});
}

// Saves once without faults to learn the steps, then once for every step
// and every fault the rules give for it, each from the good previous file,
// and checks what the rule says is left, that the failure was told (or the
// success), and that a save after it works. Returns the number of cases.
inline int CheckEveryFault(const FaultSubject& subject) {
    subject.makePrevious();
    FaultyFileOperations recorder(subject.chunk);
    const SaveAttempt clean = subject.save(recorder);
    EXPECT_TRUE(clean.done && !clean.failureTold) << "a save without faults fails";
    const std::vector<FileStep> steps = recorder.Steps();
    EXPECT_GE(steps.size(), 8u);
    int cases = 0;
    for (std::size_t at = 0; at < steps.size(); ++at) {
        for (const FaultRule& rule : kFaultRules) {
            if (rule.step != steps[at]) continue;
            SCOPED_TRACE(std::string("call ") + std::to_string(at) + " (" + StepName(rule.step) +
                         "), " + FaultName(rule.fault));
            ++cases;
            subject.makePrevious();
            const std::vector<std::uint8_t> previous = BytesOf(subject.file);
            EXPECT_FALSE(previous.empty());
            EXPECT_FALSE(subject.isNew(previous));
            const bool crash = rule.fault == FileFault::Crash;
            SaveAttempt attempt;
            if (crash) {
                EXPECT_TRUE(DiesInChild([&] {
                    FaultyFileOperations files(subject.chunk);
                    files.FailAt(at, rule.fault);
                    subject.save(files);
                }));
            } else {
                FaultyFileOperations files(subject.chunk);
                files.FailAt(at, rule.fault);
                attempt = subject.save(files);
                EXPECT_TRUE(files.FaultMet());
            }
            const std::vector<std::uint8_t> after = BytesOf(subject.file);
            switch (rule.outcome) {
                case FaultOutcome::Written:
                    EXPECT_TRUE(attempt.done);
                    EXPECT_FALSE(attempt.failureTold);
                    EXPECT_TRUE(subject.isNew(after));
                    break;
                case FaultOutcome::FailedKeepingOld:
                    EXPECT_FALSE(attempt.done);
                    EXPECT_TRUE(attempt.failureTold);
                    EXPECT_TRUE(after == previous) << "the previous file changed";
                    break;
                case FaultOutcome::FailedAfterReplacing:
                    EXPECT_FALSE(attempt.done);
                    EXPECT_TRUE(attempt.failureTold);
                    EXPECT_TRUE(subject.isNew(after));
                    break;
                case FaultOutcome::CrashedKeepingOld:
                    EXPECT_TRUE(after == previous) << "the previous file changed";
                    EXPECT_EQ(TemporariesOf(subject.file), rule.step == FileStep::Open ? 0 : 1);
                    subject.nextStart();
                    EXPECT_TRUE(BytesOf(subject.file) == previous);
                    break;
                case FaultOutcome::CrashedAfterReplacing:
                    EXPECT_TRUE(subject.isNew(after));
                    break;
            }
            EXPECT_EQ(TemporariesOf(subject.file), 0);
            // The next save works.
            SystemFileOperations system;
            const SaveAttempt again = subject.save(system);
            EXPECT_TRUE(again.done && !again.failureTold);
            EXPECT_TRUE(subject.isNew(BytesOf(subject.file)));
            EXPECT_EQ(TemporariesOf(subject.file), 0);
        }
    }
    return cases;
}

}  // namespace varnok::test
