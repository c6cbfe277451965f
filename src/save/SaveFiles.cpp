#include "save/SaveFiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <system_error>

#include "core/Files.hpp"

namespace varnok {

std::optional<std::vector<std::uint8_t>> DiskSaveFiles::Read(const std::filesystem::path& path) {
    return ReadWholeFile(path);
}

std::string DiskSaveFiles::Write(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) {
    return WriteFileAtomically(path, bytes);
}

std::string DiskSaveFiles::MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return {};
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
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
        std::filesystem::create_directories(folder, error);
        if (error) return "it cannot be created (" + error.message() + ")";
    }
    // Creating a file is the only sure test: permissions, read-only mounts
    // and a full disk all show here.
    const std::filesystem::path probe =
        folder / (".varnok-probe-" + std::to_string(static_cast<long>(::getpid())));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "it is not writable";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void RemoveStaleSaveTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const auto tmp = name.find(".dat.tmp");
        if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos) continue;
        const std::string base = name.substr(1, tmp - 1);
        const bool saveFile = base == "save0" || base == "kaiso" ||
                              (base.size() == 6 && base.rfind("save", 0) == 0 &&
                               std::isdigit(static_cast<unsigned char>(base[4])) &&
                               std::isdigit(static_cast<unsigned char>(base[5])));
        if (saveFile && entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace varnok
