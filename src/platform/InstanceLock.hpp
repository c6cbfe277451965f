#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace varnok {

// Only one copy of the engine runs at a time: the first holds an exclusive
// lock on a file in the user's runtime folder; the lock ends with the process.
class InstanceLock {
  public:
    // nullptr when another copy holds the lock (or the lock file cannot be
    // made; `error` then says why).
    static std::unique_ptr<InstanceLock> Acquire(const std::string& name, std::string* error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // $XDG_RUNTIME_DIR, or a per-user folder in the temporary folder.
    static std::filesystem::path RuntimeFolder();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace varnok
