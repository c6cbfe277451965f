#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace varnok {

// Why the single-instance lock could not be had, in one line that names the
// folder or file concerned.
struct LockRefusal {
    enum class Kind {
        HeldByAnotherCopy,  // another copy of the engine is running
        UntrustedFolder,    // the folder or the lock file could be another user's
        Failed,             // any other error (the system's reason is given)
    };
    Kind kind = Kind::Failed;
    std::string message;
};

// Only one copy of the engine runs at a time: the first holds an exclusive
// lock on a file in the user's runtime folder; the lock ends with the process.
//
// The folder must be the user's own: with a shared temporary folder another
// user could otherwise make it first and hold the lock, or plant a symbolic
// link that has the engine create a file elsewhere.
class InstanceLock {
  public:
    // nullptr when the lock cannot be had; `why` then says why.
    static std::unique_ptr<InstanceLock> Acquire(const std::string& name, LockRefusal& why);
    // The same with only the error text: empty when another copy holds the
    // lock.
    static std::unique_ptr<InstanceLock> Acquire(const std::string& name, std::string* error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // $XDG_RUNTIME_DIR, or "varnok-UID" in the temporary folder ($TMPDIR).
    static std::filesystem::path RuntimeFolder();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace varnok
