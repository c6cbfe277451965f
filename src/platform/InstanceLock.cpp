#include "platform/InstanceLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace varnok {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRemedy = "; remove it, or set XDG_RUNTIME_DIR to a folder of your own";

bool RuntimeFolderGiven() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime;
}

std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "0%03o", static_cast<unsigned>(mode & 0777));
    return text;
}

// `error` is the errno value, taken before any other call can change it.
std::string SystemError(int error, const std::string& what) {
    return "cannot take the single-instance lock: " + what + ": " + std::strerror(error);
}

// Makes the folder with no access for others from the start, so that there is
// no moment in which another user could put something into it.
bool MakePrivateFolder(const fs::path& folder, LockRefusal& why) {
    std::error_code ignored;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ignored);
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
    const int error = errno;
    why = {LockRefusal::Kind::Failed,
           SystemError(error, "cannot create the folder " + folder.string())};
    return false;
}

// Whether the folder is one only this user can change. Our own folder in the
// shared temporary folder must be exactly what we make: a real folder of
// ours that others cannot even look into. A runtime folder the session gives
// us may be reached through a link, and others may read it but not write.
bool FolderIsTrusted(const fs::path& folder, bool ownFolder, LockRefusal& why) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        const int error = errno;
        why = {LockRefusal::Kind::Failed, SystemError(error, folder.string())};
        return false;
    }
    auto distrust = [&](const std::string& reason) {
        why = {LockRefusal::Kind::UntrustedFolder,
               "cannot take the single-instance lock: " + folder.string() + " " + reason + kRemedy};
        return false;
    };
    if (S_ISLNK(info.st_mode)) {
        if (ownFolder) return distrust("is a symbolic link");
        if (::stat(folder.c_str(), &info) != 0) {
            const int error = errno;
            why = {LockRefusal::Kind::Failed, SystemError(error, folder.string())};
            return false;
        }
    }
    if (!S_ISDIR(info.st_mode)) return distrust("is not a folder");
    if (info.st_uid != ::geteuid())
        return distrust("belongs to another user (uid " + std::to_string(info.st_uid) + ")");
    const mode_t othersMayNot = ownFolder ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
    if ((info.st_mode & othersMayNot) != 0)
        return distrust("is open to other users (mode " + Octal(info.st_mode) + ")");
    return true;
}

}  // namespace

fs::path InstanceLock::RuntimeFolder() {
    if (RuntimeFolderGiven()) return std::getenv("XDG_RUNTIME_DIR");
    return fs::temp_directory_path() / ("varnok-" + std::to_string(::getuid()));
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, LockRefusal& why) {
    const bool ownFolder = !RuntimeFolderGiven();
    const fs::path folder = RuntimeFolder();
    if (!MakePrivateFolder(folder, why) || !FolderIsTrusted(folder, ownFolder, why)) return nullptr;

    const fs::path file = folder / (name + ".lock");
    // Never through a link, and never handed on to programs the engine starts.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            why = {LockRefusal::Kind::UntrustedFolder,
                   "cannot take the single-instance lock: " + file.string() +
                       " is a symbolic link" + kRemedy};
        else
            why = {LockRefusal::Kind::Failed, SystemError(error, file.string())};
        return nullptr;
    }
    struct stat info {};
    std::string distrust;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        distrust = std::string("cannot be examined (") + std::strerror(error) + ")";
    } else if (!S_ISREG(info.st_mode))
        distrust = "is not a regular file";
    else if (info.st_uid != ::geteuid())
        distrust = "belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    if (!distrust.empty()) {
        ::close(fd);
        why = {LockRefusal::Kind::UntrustedFolder,
               "cannot take the single-instance lock: " + file.string() + " " + distrust + kRemedy};
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            why = {LockRefusal::Kind::HeldByAnotherCopy,
                   "another copy of the game is already running (it holds " + file.string() + ")"};
        else
            why = {LockRefusal::Kind::Failed, SystemError(error, file.string())};
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, std::string* error) {
    LockRefusal why;
    auto lock = Acquire(name, why);
    if (!lock && error)
        *error = why.kind == LockRefusal::Kind::HeldByAnotherCopy ? std::string() : why.message;
    return lock;
}

InstanceLock::~InstanceLock() {
    ::close(fd_);
}

}  // namespace varnok
