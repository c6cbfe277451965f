#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnok {

class FileOperations;

// The file operations of the save layer, behind an interface so that a test
// can make a write fail the way a full disk or a pulled drive would.
class SaveFiles {
  public:
    virtual ~SaveFiles() = default;
    // The whole file; nullopt when it is missing or unreadable.
    virtual std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path) = 0;
    // Replaces the file atomically; an error text (UTF-8) or an empty string.
    virtual std::string Write(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) = 0;
    // Creates the folder and its parents; an error text or an empty string.
    virtual std::string MakeFolder(const std::filesystem::path& folder) = 0;
    // Removes the file; a missing file is no error.
    virtual void Remove(const std::filesystem::path& path) = 0;
};

// The real files: reads whole files, writes through WriteFileAtomically
// (with the system's calls, or with `files` when given).
class DiskSaveFiles final : public SaveFiles {
  public:
    DiskSaveFiles() = default;
    explicit DiskSaveFiles(FileOperations& files) : files_(&files) {}
    std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path) override;
    std::string Write(const std::filesystem::path& path,
                      std::span<const std::uint8_t> bytes) override;
    std::string MakeFolder(const std::filesystem::path& folder) override;
    void Remove(const std::filesystem::path& path) override;

  private:
    FileOperations* files_ = nullptr;
};

// Why files cannot be saved in `folder` (missing and not creatable, not a
// folder, read-only), or an empty string when they can. Creates the folder
// when it is missing.
std::string SaveFolderProblem(const std::filesystem::path& folder);

// Removes the temporary files that a save killed half-way leaves in `folder`
// (".NAME.tmpPID-N" beside "save0.dat", "kaiso.dat" or a "saveNN.dat", and
// the ".varnok-probe-PID" of SaveFolderProblem): the save files themselves
// are whole, and only one copy of the game runs.
void RemoveStaleSaveTemporaries(const std::filesystem::path& folder);

}  // namespace varnok
