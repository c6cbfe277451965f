#include "save/SaveFiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "core/Files.hpp"

namespace varnok {

namespace {

// The file with which SaveFolderProblem tries the folder, named by the
// process id.
constexpr std::string_view kProbePrefix = ".varnok-probe-";

bool IsProbeName(std::string_view name) {
    if (name.size() <= kProbePrefix.size() || name.substr(0, kProbePrefix.size()) != kProbePrefix)
        return false;
    const std::string_view digits = name.substr(kProbePrefix.size());
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DiskSaveFiles::Read(const std::filesystem::path& path) {
    return ReadWholeFile(path);
}

std::string DiskSaveFiles::Write(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) {
    return files_ ? WriteFileAtomically(path, bytes, *files_) : WriteFileAtomically(path, bytes);
}

std::string DiskSaveFiles::MakeFolder(const std::filesystem::path& folder) {
    if (const auto failure = MakeFolders(folder))
        return "cannot create the folder " + failure->path.string() + ": " + failure->reason;
    return {};
}

void DiskSaveFiles::Remove(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

std::string SaveFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return "it is not a folder";
    if (!std::filesystem::exists(status)) {
        if (const auto failure = MakeFolders(folder)) {
            const std::string where =
                failure->path == folder ? std::string() : failure->path.string() + ": ";
            return "it cannot be created (" + where + failure->reason + ")";
        }
    }
    // Creating a file is the only sure test: permissions, read-only mounts
    // and a full disk all show here.
    const std::filesystem::path probe =
        folder / (std::string(kProbePrefix) + std::to_string(static_cast<long>(::getpid())));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by a run that was killed here and had our process id: no
        // running process owns it.
        ::unlink(probe.c_str());
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) return "it is not writable";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void RemoveStaleSaveTemporaries(const std::filesystem::path& folder) {
    // Error codes throughout: a folder that cannot be read to its end (or at
    // all) is left as it is rather than ending the start-up.
    std::error_code listing, error;
    for (std::filesystem::directory_iterator it(folder, listing), end; !listing && it != end;
         it.increment(listing)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string fileName = entry.path().filename().string();
        if (IsProbeName(fileName) && entry.is_regular_file(error) && !entry.is_symlink(error)) {
            std::filesystem::remove(entry.path(), error);
            continue;
        }
        const auto name = ParseTemporaryFileName(fileName);
        if (!name) continue;
        const std::string& target = name->target;
        const bool saveFile = target == "save0.dat" || target == "kaiso.dat" ||
                              (target.size() == 10 && target.rfind("save", 0) == 0 &&
                               std::isdigit(static_cast<unsigned char>(target[4])) &&
                               std::isdigit(static_cast<unsigned char>(target[5])) &&
                               target.compare(6, 4, ".dat") == 0);
        if (saveFile && entry.is_regular_file(error) && !entry.is_symlink(error))
            std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace varnok
