#include "save/SystemDataKeeper.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/Diagnostics.hpp"
#include "resources/SettingsStore.hpp"
#include "resources/format/GameConfig.hpp"
#include "save/SaveFiles.hpp"

namespace varnok {

namespace {

// The clear count lives under this fixed key whatever the configuration
// names; existing installations keep their count there.
constexpr const char* kClearKey = "Software\\Owlgrove";
constexpr const char* kClearSection = "lumo";

template <std::size_t N, std::size_t M>
void CopyIn(const std::array<std::uint8_t, N>& from, std::array<std::uint8_t, M>& to) {
    std::copy_n(from.begin(), std::min(N, M), to.begin());
}

// The system data is saved at every start and close, mostly unchanged, and a
// write waits for the disk twice (the file, then its folder): a file that
// already holds exactly the bytes is left as it is. "" or the write's error.
std::string WriteUnlessSame(SaveFiles& files, const std::filesystem::path& file,
                            const std::vector<std::uint8_t>& bytes,
                            const std::optional<std::vector<std::uint8_t>>& current) {
    if (current && *current == bytes) return {};
    return files.Write(file, bytes);
}

}  // namespace

void SystemDataKeeper::SetFolder(const std::filesystem::path& folder, SaveFiles& files,
                                 bool folderReported) {
    folder_ = folder;
    files_ = &files;
    folderReported_ = folderReported;
    warnedWriteFailures_.clear();
}

void SystemDataKeeper::WarnWriteFailure(const std::filesystem::path& file,
                                        const std::string& error) {
    if (folderReported_) return;
    std::string message = "cannot write \"" + file.string() + "\": " + error;
    if (std::find(warnedWriteFailures_.begin(), warnedWriteFailures_.end(), message) !=
        warnedWriteFailures_.end())
        return;
    parts_.diagnostics.Warning(message);
    warnedWriteFailures_.push_back(std::move(message));
}

SystemDataFile SystemDataKeeper::FromMemory() const {
    const Variables& v = parts_.state.variables;
    SystemDataFile data = tails_;
    data.eFlags = v.e.Bytes();
    CopyIn(v.cgSeen.Bytes(), data.pictureSeen);
    CopyIn(v.recollectionUnlocked.Bytes(), data.sceneSeen);
    data.readMarks = parts_.state.readMarks.Bytes();
    return data;
}

void SystemDataKeeper::ToMemory(const SystemDataFile& data) {
    Variables& v = parts_.state.variables;
    v.e.Bytes() = data.eFlags;
    CopyIn(data.pictureSeen, v.cgSeen.Bytes());
    CopyIn(data.sceneSeen, v.recollectionUnlocked.Bytes());
    parts_.state.readMarks.Bytes() = data.readMarks;
    tails_ = data;
}

void SystemDataKeeper::ReadRecollection(const std::optional<std::vector<std::uint8_t>>& bytes) {
    // The slots are the player's playlists: a later run starts from what the
    // last one wrote rather than overwriting them with empty slots.
    recollectionRead_ = true;
    if (!bytes) return;
    std::string error;
    if (auto file = ParseRecollectionFile(*bytes, &error))
        recollection = *file;
    else
        parts_.diagnostics.Warning("\"" + RecollectionPath().string() +
                                   "\" is damaged and starts again empty: " + error);
}

bool SystemDataKeeper::Save(bool atStartup) {
    if (!files_) return false;
    SystemDataFile memory = FromMemory();
    // A missing or damaged file counts as zero: memory is written back whole.
    const auto current = files_->Read(SystemFile());
    if (current) {
        std::string error;
        if (const auto file = ParseSystemData(*current, &error)) MergeSystemData(*file, memory);
    }
    if (atStartup)
        displayCounter = DisplayCounter(memory);
    else
        StoreDisplayCounter(memory, displayCounter);
    ToMemory(memory);

    bool written = true;
    if (const std::string error =
            WriteUnlessSame(*files_, SystemFile(), SerializeSystemData(memory), current);
        !error.empty()) {
        WarnWriteFailure(SystemFile(), error);
        written = false;
    }

    {
        auto key = parts_.settings.Open(parts_.config.makerRegistryPath);
        for (int i = 0; i < kGlobalValueCount; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "GV%02d", i);
            key->WriteInteger(parts_.config.gameId, name, parts_.state.variables.G(i));
        }
    }

    const auto recollectionOnDisk = files_->Read(RecollectionPath());
    if (!recollectionRead_) ReadRecollection(recollectionOnDisk);
    if (const std::string error =
            WriteUnlessSame(*files_, RecollectionPath(), SerializeRecollectionFile(recollection),
                            recollectionOnDisk);
        !error.empty()) {
        WarnWriteFailure(RecollectionPath(), error);
        written = false;
    }
    return written;
}

void SystemDataKeeper::GameClear() {
    int count;
    {
        auto key = parts_.settings.Open(kClearKey);
        count = key->ReadInteger(kClearSection, "Clear", 0) + 1;
        key->WriteInteger(kClearSection, "Clear", count);
    }
    parts_.state.variables.S(SystemValue::ClearCount) = count;
    parts_.state.variables.e.Set(999);
    Save(false);
}

}  // namespace varnok
