#include "platform/InstanceLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace varnok {

namespace fs = std::filesystem;

fs::path InstanceLock::RuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    return fs::temp_directory_path() / ("varnok-" + std::to_string(::getuid()));
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name, std::string* error) {
    const fs::path folder = RuntimeFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / (name + ".lock");
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error =
                errno == EWOULDBLOCK ? std::string() : file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    ::close(fd_);
}

}  // namespace varnok
