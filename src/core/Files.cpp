#include "core/Files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>

#include "core/FileOperations.hpp"

namespace varnok {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path) {
    // A folder opens like a file but has no sensible size.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0) return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end));
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), end)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFileRange(const fs::path& path, std::uint64_t offset,
                                                       std::size_t size) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileRangeInto(path, offset, size, bytes)) return std::nullopt;
    return bytes;
}

bool ReadFileRangeInto(const fs::path& path, std::uint64_t offset, std::size_t size,
                       std::vector<std::uint8_t>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // A folder opens like a file but holds no bytes to read.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              offset <= static_cast<std::uint64_t>(info.st_size) &&
              size <= static_cast<std::uint64_t>(info.st_size) - offset;
    if (ok) buffer.resize(size);
    for (std::size_t done = 0; ok && done < size;) {
        const ssize_t got =
            ::pread(fd, buffer.data() + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        ok = got > 0;
        if (ok) done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return ok;
}

namespace {

// No write takes this long: a temporary file this old is left over, whoever
// made it.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(10);

std::string SystemReason(int error) {
    return std::strerror(error);
}

bool ProcessIsRunning(long pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The new name lasts a power cut only once the folder that holds it is
// flushed; until then the old file may come back. The new file is in place
// either way: a failure here says that the save may not last, not that the
// old file is lost. A folder that may be written but not read cannot be
// opened to be flushed, and some file systems cannot flush folders at all:
// there is nothing more to do for them.
std::string FlushFolder(const fs::path& folder, const fs::path& path, FileOperations& files) {
    const int fd = files.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return {};
    std::string problem;
    if (files.Sync(fd) != 0) {
        const int error = errno;
        if (error != EINVAL && error != EROFS && error != ENOTSUP)
            problem = "cannot flush the folder of " + path.string() + ": " + SystemReason(error);
    }
    files.Close(fd);
    return problem;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<FolderFailure> MakeFolders(const fs::path& folder) {
    std::error_code ec;
    // The folders to make, innermost first, up to the first one that exists.
    std::vector<fs::path> missing;
    for (fs::path step = folder; !step.empty(); step = step.parent_path()) {
        const auto status = fs::status(step, ec);
        if (fs::is_directory(status)) break;
        if (fs::exists(status)) return FolderFailure{step, "it is not a folder"};
        missing.push_back(step);
        if (step == step.parent_path()) break;
    }
    for (auto step = missing.rbegin(); step != missing.rend(); ++step) {
        if (::mkdir(step->c_str(), 0777) == 0) continue;
        const int error = errno;
        // Made meanwhile, or a spelling of a folder made a step before
        // ("a/b/" after "a/b").
        if (error == EEXIST && fs::is_directory(*step, ec)) continue;
        return FolderFailure{*step, SystemReason(error)};
    }
    return std::nullopt;
}

std::string WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> data) {
    SystemFileOperations system;
    return WriteFileAtomically(path, data, system);
}

std::string WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> data,
                                FileOperations& files) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (const auto failure = MakeFolders(folder))
        return "cannot create the folder " + failure->path.string() + ": " + failure->reason;
    std::random_device entropy;
    const fs::path temporary =
        folder / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                  std::to_string(entropy()));
    const int fd = files.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        return "cannot create a file in " + folder.string() + ": " + SystemReason(error);
    }
    // Every way out before the rename removes the temporary file: the old
    // file is then as it was.
    auto fail = [&](const std::string& step, int error) {
        files.Unlink(temporary.c_str());
        return step + " " + path.string() + ": " + SystemReason(error);
    };
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = files.Write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing would be asked again for ever; it
            // is what a full disk answers.
            const int error = n < 0 ? errno : ENOSPC;
            files.Close(fd);
            return fail("cannot write", error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (files.Sync(fd) != 0) {
        const int error = errno;
        files.Close(fd);
        return fail("cannot flush", error);
    }
    // A file system that writes late (NFS) may report the failure only here.
    if (files.Close(fd) != 0) {
        const int error = errno;
        return fail("cannot write", error);
    }
    if (files.Rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        return fail("cannot replace", error);
    }
    return FlushFolder(folder, path, files);
}

std::string WriteFileAtomically(const fs::path& path, std::string_view text) {
    SystemFileOperations system;
    return WriteFileAtomically(path, text, system);
}

std::string WriteFileAtomically(const fs::path& path, std::string_view text,
                                FileOperations& files) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), files);
}

namespace {

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// The entry `name` of `folder` that is a folder (`wantFolder`) or a regular
// file: the exact name first, else the first whose name matches without
// regard to ASCII case.
std::optional<fs::path> FindEntryIgnoringCase(const fs::path& folder, std::string_view name,
                                              bool wantFolder) {
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    if (wantFolder ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec)) return exact;
    const std::string lower = LowerAscii(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (LowerAscii(it->path().filename().string()) == lower &&
            (wantFolder ? it->is_directory(ec) : it->is_regular_file(ec)))
            return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindFileIgnoringCase(const fs::path& folder, std::string_view name) {
    return FindEntryIgnoringCase(folder, name, false);
}

std::optional<fs::path> FindFolderIgnoringCase(const fs::path& folder, std::string_view name) {
    return FindEntryIgnoringCase(folder, name, true);
}

std::optional<fs::path> FolderFiles::Find(std::string_view name) const {
    std::error_code ec;
    const fs::path exact = folder_ / fs::path(std::string(name));
    if (fs::is_regular_file(exact, ec)) return exact;
    if (!listed_) {
        listed_ = true;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeFailed;
            if (it->is_regular_file(typeFailed))
                byLowerName_.emplace_back(LowerAscii(it->path().filename().string()), it->path());
        }
    }
    const std::string wanted = LowerAscii(name);
    for (const auto& [lower, path] : byLowerName_)
        if (lower == wanted) return path;
    return std::nullopt;
}

std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view fileName) {
    const auto tmp = fileName.rfind(".tmp");
    if (fileName.size() < 2 || fileName[0] != '.' || tmp == std::string_view::npos || tmp < 2)
        return std::nullopt;
    const std::string_view tail = fileName.substr(tmp + 4);
    TemporaryFileName name{std::string(fileName.substr(1, tmp - 1)), std::nullopt};
    if (AllDigits(tail)) return name;  // an older build's name
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos || !AllDigits(tail.substr(0, dash)) ||
        !AllDigits(tail.substr(dash + 1)))
        return std::nullopt;
    long pid = 0;
    const auto digits = tail.substr(0, dash);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), pid).ec != std::errc())
        return std::nullopt;
    name.writerPid = pid;
    return name;
}

bool IsStaleTemporary(const TemporaryFileName& name, bool writerRunning,
                      fs::file_time_type::duration age) {
    if (age > kStaleTemporaryAge) return true;
    return name.writerPid && !writerRunning;
}

void RemoveStaleTemporaries(const fs::path& folder,
                            const std::function<bool(std::string_view target)>& isOurs) {
    std::error_code ec;
    fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied,
                                             ec);
    for (; !ec && entries != fs::recursive_directory_iterator(); entries.increment(ec)) {
        const fs::directory_entry& entry = *entries;
        // A link is never followed: it could lead out of the folder.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        const auto name = ParseTemporaryFileName(entry.path().filename().string());
        if (!name || !isOurs(name->target)) continue;
        const auto modified = entry.last_write_time(ec);
        if (ec) continue;
        const bool running = name->writerPid && ProcessIsRunning(*name->writerPid);
        if (IsStaleTemporary(*name, running, fs::file_time_type::clock::now() - modified))
            fs::remove(entry.path(), ec);
        ec.clear();
    }
}

std::optional<fs::path> MoveAsideKeepingEarlier(const fs::path& file, std::string_view suffix,
                                                std::string& error) {
    constexpr int kMostCopies = 10000;
    for (int copy = 0; copy < kMostCopies; ++copy) {
        fs::path aside = file;
        aside += std::string(suffix) + (copy == 0 ? "" : "." + std::to_string(copy));
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        int failure = errno;
        if (failure == EEXIST) continue;
        if (failure == EINVAL || failure == ENOSYS) {
            // A file system that cannot refuse to replace: look first. Only
            // one copy of the engine runs, so nothing comes between.
            struct stat info {};
            if (::lstat(aside.c_str(), &info) == 0) continue;
            if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
            failure = errno;
        }
        error = "cannot rename " + file.string() + " to " + aside.string() + ": " +
                SystemReason(failure);
        return std::nullopt;
    }
    error = "cannot rename " + file.string() + " aside: " + std::to_string(kMostCopies) +
            " earlier copies are in the way";
    return std::nullopt;
}

}  // namespace varnok
