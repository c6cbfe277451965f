#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "save/format/RecollectionFile.hpp"
#include "save/format/SystemData.hpp"
#include "state/GameState.hpp"

namespace varnok {

class Diagnostics;
class SaveFiles;
class SettingsStore;
struct GameConfig;

// What belongs to the player rather than to one saved game, kept in memory
// and backed up in "save0.dat" (permanent flags, seen pictures and scenes,
// read marks), "kaiso.dat" (the recollection slots) and the settings store
// (the ten global values). Every write merges the file into memory first, so
// that a bit set in either copy is never lost.
class SystemDataKeeper {
  public:
    struct Parts {
        GameState& state;
        const GameConfig& config;
        SettingsStore& settings;
        Diagnostics& diagnostics;
    };
    explicit SystemDataKeeper(const Parts& parts) : parts_(parts) {}

    // Where the files go and through what; set before the first Save.
    // `folderReported`: the folder is known to be unusable and has been
    // warned of, so the writes that fail for it are not warned of again.
    void SetFolder(const std::filesystem::path& folder, SaveFiles& files,
                   bool folderReported = false);

    // Merges "save0.dat" into memory and writes it back with its checksum,
    // then the global values and "kaiso.dat". At start-up the display
    // counter comes from the file; later the running counter goes into it.
    // Returns false when a file could not be written (a warning names it);
    // memory keeps everything for the next call.
    bool Save(bool atStartup);

    // A completed game: the clear count goes up by one in the settings
    // store, into S100 and E999 is set; then the system data is saved.
    void GameClear();

    // Sprite-set changes shown outside skip mode (the display counter).
    std::int32_t displayCounter = 0;
    // The recollection slots (playlists).
    RecollectionFile recollection;

    std::filesystem::path SystemFile() const { return folder_ / "save0.dat"; }
    std::filesystem::path RecollectionPath() const { return folder_ / "kaiso.dat"; }

  private:
    SystemDataFile FromMemory() const;
    void ToMemory(const SystemDataFile& data);
    // The playlists from the bytes of kaiso.dat (none when it is missing).
    void ReadRecollection(const std::optional<std::vector<std::uint8_t>>& bytes);
    // Warns of a failed write once: the same failure at every later save
    // says nothing new.
    void WarnWriteFailure(const std::filesystem::path& file, const std::string& error);

    Parts parts_;
    std::filesystem::path folder_;
    SaveFiles* files_ = nullptr;
    // The bytes of the file's blocks that no bank in memory holds (the tails
    // after bit 1999), kept so that a merge loses none of them.
    SystemDataFile tails_;
    bool recollectionRead_ = false;
    bool folderReported_ = false;
    std::vector<std::string> warnedWriteFailures_;
};

}  // namespace varnok
