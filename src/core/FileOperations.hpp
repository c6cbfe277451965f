#pragma once

#include <sys/types.h>

#include <cstddef>

namespace varnok {

// The system calls with which WriteFileAtomically writes, behind an interface
// so that a test can make any one of them fail the way a full disk, a pulled
// drive or a killed process would. Each answers as its system call does: a
// result of -1 (or a count short of the size) with errno set.
class FileOperations {
  public:
    virtual ~FileOperations() = default;
    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
};

// The real calls: open(2), write(2), fsync(2), close(2), rename(2), unlink(2).
class SystemFileOperations final : public FileOperations {
  public:
    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const char* from, const char* to) override;
    int Unlink(const char* path) override;
};

}  // namespace varnok
