/*
 * Checks where the single-instance lock puts its folder, which folders it accepts and what it
 * reports on refusal. Each test points TMPDIR or XDG_RUNTIME_DIR into a temporary folder, so the
 * environment has to be set before Acquire is called and is put back afterwards. Acquire gives a
 * holder that keeps the lock while it lives, or an empty result with the kind and message in
 * LockRefusal. The fallback folder must be private, while the session's folder may be readable by
 * others.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "core/Files.hpp"
#include "platform/InstanceLock.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it) for the test's length.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before setenv runs, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        // An empty optional means the variable was unset before, which is not the same as set to
        // an empty string, so it is removed again.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// Without XDG_RUNTIME_DIR the lock lives in "varnok-UID" in $TMPDIR, a
// folder other users of a shared temporary folder could have made first.
struct FallbackFolder : ::testing::Test {
    // Members are built in this order: tmpdir and folder need the temporary path, and the
    // variables are restored before that folder object is destroyed.
    test::TempFolder temporary;
    ScopedVariable tmpdir{"TMPDIR", temporary.Path().string()};
    ScopedVariable runtime{"XDG_RUNTIME_DIR", std::nullopt};
    fs::path folder = temporary / ("varnok-" + std::to_string(::getuid()));
};

TEST_F(FallbackFolder, IsMadePrivateAndASecondCopyIsToldWhy) {
    ASSERT_EQ(InstanceLock::RuntimeFolder(), folder);
    LockRefusal why;
    auto first = InstanceLock::Acquire("VARNOKTEST", why);
    ASSERT_TRUE(first) << why.message;
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The first holder is still alive in this same process, so the lock must conflict within one
    // process too.
    EXPECT_FALSE(InstanceLock::Acquire("VARNOKTEST", why));
    EXPECT_EQ(why.kind, LockRefusal::Kind::HeldByAnotherCopy);
    EXPECT_EQ(why.message, "another copy of the game is already running (it holds " +
                               (folder / "VARNOKTEST.lock").string() + ")");
    first.reset();
    EXPECT_TRUE(InstanceLock::Acquire("VARNOKTEST", why)) << why.message;
}

TEST_F(FallbackFolder, OneThatCouldBeAnotherUsersIsRefused) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& folder)> prepare;  // false: cannot be set up here
        const char* reason;
    } cases[] = {
        {"open to others",
         [](const fs::path& f) {
             fs::create_directory(f);
             // The mode is set by chmod because the umask could strip bits from a newly created
             // folder.
             return ::chmod(f.c_str(), 0755) == 0;
         },
         "is open to other users (mode 0755)"},
        {"a link to a folder",
         [](const fs::path& f) {
             fs::create_directory(f.string() + "-real");
             ::chmod((f.string() + "-real").c_str(), 0700);
             // The target is private and our own, leaving the link itself as the only ground for
             // refusal.
             fs::create_directory_symlink(f.string() + "-real", f);
             return true;
         },
         "is a symbolic link"},
        {"a file",
         [](const fs::path& f) { return WriteFileAtomically(f, std::string_view("x")).empty(); },
         "is not a folder"},
        {"another user's",
         [](const fs::path& f) {
             fs::create_directory(f);
             ::chmod(f.c_str(), 0700);
             // Without the superuser the && stops before chown and returns false, so the case is
             // skipped.
             return ::geteuid() == 0 && ::chown(f.c_str(), 65534, 65534) == 0;
         },
         "belongs to another user (uid 65534)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(folder, ec);
        // remove_all deletes a link but not its target, so the linked folder is cleared
        // separately.
        fs::remove_all(folder.string() + "-real", ec);
        if (!c.prepare(folder)) {
            std::printf("skipped \"%s\": cannot be set up without the superuser\n", c.what);
            continue;
        }
        LockRefusal why;
        EXPECT_FALSE(InstanceLock::Acquire("VARNOKTEST", why));
        EXPECT_EQ(why.kind, LockRefusal::Kind::UntrustedFolder);
        EXPECT_EQ(why.message, "cannot take the single-instance lock: " + folder.string() + " " +
                                   c.reason +
                                   "; remove it, or set XDG_RUNTIME_DIR to a folder of your own");
        EXPECT_FALSE(fs::exists(folder / "VARNOKTEST.lock"));
    }
}

TEST_F(FallbackFolder, APlantedLinkIsNotFollowed) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    const fs::path elsewhere = temporary / "elsewhere";
    // The link dangles on purpose: creating the lock file through it would make "elsewhere"
    // appear, which the last check rules out.
    fs::create_symlink(elsewhere, folder / "VARNOKTEST.lock");
    LockRefusal why;
    EXPECT_FALSE(InstanceLock::Acquire("VARNOKTEST", why));
    EXPECT_EQ(why.kind, LockRefusal::Kind::UntrustedFolder);
    EXPECT_NE(why.message.find((folder / "VARNOKTEST.lock").string() + " is a symbolic link"),
              std::string::npos)
        << why.message;
    EXPECT_FALSE(fs::exists(elsewhere));
}

TEST(RuntimeFolder, TheSessionsFolderIsUsedAsItIsButMustBeOurs) {
    test::TempFolder temporary;
    const fs::path runtime = temporary / "run";
    ScopedVariable variable("XDG_RUNTIME_DIR", runtime.string());
    LockRefusal why;
    // Missing: made, private.
    EXPECT_TRUE(InstanceLock::Acquire("VARNOKTEST", why)) << why.message;
    struct stat info {};
    ASSERT_EQ(::stat(runtime.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Others may look into it, but not write.
    ::chmod(runtime.c_str(), 0755);
    // The holder is a temporary released at the end of the statement, so the next refusal comes
    // from the mode and not from a held lock.
    EXPECT_TRUE(InstanceLock::Acquire("VARNOKTEST", why)) << why.message;
    ::chmod(runtime.c_str(), 0777);
    EXPECT_FALSE(InstanceLock::Acquire("VARNOKTEST", why));
    EXPECT_EQ(why.kind, LockRefusal::Kind::UntrustedFolder);
    EXPECT_NE(why.message.find("is open to other users (mode 0777)"), std::string::npos);
}

TEST(RuntimeFolder, AFolderThatCannotBeMadeIsAnError) {
    test::TempFolder temporary;
    ASSERT_EQ(WriteFileAtomically(temporary / "file", std::string_view("x")), "");
    // A regular file stands where a parent folder is needed, so creation fails even for the
    // superuser, whom permission bits would not stop.
    ScopedVariable variable("XDG_RUNTIME_DIR", (temporary / "file" / "run").string());
    LockRefusal why;
    EXPECT_FALSE(InstanceLock::Acquire("VARNOKTEST", why));
    EXPECT_EQ(why.kind, LockRefusal::Kind::Failed);
    EXPECT_EQ(why.message, "cannot take the single-instance lock: cannot create the folder " +
                               (temporary / "file" / "run").string() + ": Not a directory");
}

}  // namespace
}  // namespace varnok
