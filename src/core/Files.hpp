#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnok {

class FileOperations;

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Reads `size` bytes at `offset`; nullopt when the file cannot be opened or is
// too short.
std::optional<std::vector<std::uint8_t>> ReadFileRange(const std::filesystem::path& path,
                                                       std::uint64_t offset, std::size_t size);
// The same into a buffer the caller keeps (its memory is reused); false, with
// the buffer's contents undefined, when the range cannot be read.
bool ReadFileRangeInto(const std::filesystem::path& path, std::uint64_t offset, std::size_t size,
                       std::vector<std::uint8_t>& buffer);

// Writes a file so that a crash never leaves half of it: the data goes to a
// temporary file in the same folder (".NAME.tmpPID-N", PID the writer's
// process id), is flushed to disk and then renamed over the old file, and the
// folder is flushed; missing folders are made first. Returns an error text
// (UTF-8) naming the step that failed and its path, or an empty string. A
// write that fails before the rename removes its temporary file and leaves
// the old file as it was; only the folder's flush comes after the rename
// ("cannot flush the folder of PATH": the new file is in place, but may not
// outlast a power cut). The writes go through `files`, the system's calls
// unless given.
std::string WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> data);
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
std::string WriteFileAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> data, FileOperations& files);
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                                FileOperations& files);

// The first folder that could not be made, and why.
struct FolderFailure {
    std::filesystem::path path;
    std::string reason;
};
// Makes `folder` and its missing parents, from the outermost down, so that a
// failure names the folder that could not be made (or the file that stands
// where a folder should be).
std::optional<FolderFailure> MakeFolders(const std::filesystem::path& folder);

// What the name of a temporary file of WriteFileAtomically tells: the file it
// was to replace, and the writer's process id (none in the names that older
// builds made, ".NAME.tmpN").
struct TemporaryFileName {
    std::string target;
    std::optional<long> writerPid;
};
std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view fileName);

// Whether a temporary file is left over from a writer that was killed: its
// writer is no longer running, or it is older than any write takes.
bool IsStaleTemporary(const TemporaryFileName& name, bool writerRunning,
                      std::filesystem::file_time_type::duration age);

// Removes, in `folder` and the folders below it, the temporary files that
// writers killed half-way left of the files `isOurs` accepts (by name): only
// regular files, and only those IsStaleTemporary finds stale.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view target)>& isOurs);

// Renames `file` aside to `file` + `suffix`, or when that exists to the first
// free of `file` + `suffix` + ".1", ".2", ...: an earlier copy is never
// replaced. Returns the new path, or nullopt with `error` set.
std::optional<std::filesystem::path> MoveAsideKeepingEarlier(const std::filesystem::path& file,
                                                             std::string_view suffix,
                                                             std::string& error);

// Game folders copied from Windows media often have upper-case file names.
// Finds `name` in `folder` exactly, or else the one entry whose name matches
// it without regard to ASCII case. Returns the path to use, or nullopt.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);
// The same for a folder of `folder`.
std::optional<std::filesystem::path> FindFolderIgnoringCase(const std::filesystem::path& folder,
                                                            std::string_view name);

// The same for many names in one folder: the folder is listed once, the
// first time a name is not found exactly, instead of once a name.
class FolderFiles {
  public:
    explicit FolderFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<std::filesystem::path> Find(std::string_view name) const;

  private:
    std::filesystem::path folder_;
    mutable bool listed_ = false;
    // The folder's regular files by their lower-case name, each name's first
    // in the folder's order.
    mutable std::vector<std::pair<std::string, std::filesystem::path>> byLowerName_;
};

}  // namespace varnok
