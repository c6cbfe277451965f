/*
 * Passes each operation straight to its system call with no retry of its own: an interrupted or
 * short write reaches WriteFileAtomically as it happened, and the loop there goes on with the
 * rest.
 */
#include "core/FileOperations.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace varnok {

int SystemFileOperations::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t SystemFileOperations::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int SystemFileOperations::Sync(int fd) {
    return ::fsync(fd);
}

int SystemFileOperations::Close(int fd) {
    return ::close(fd);
}

int SystemFileOperations::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int SystemFileOperations::Unlink(const char* path) {
    return ::unlink(path);
}

}  // namespace varnok
