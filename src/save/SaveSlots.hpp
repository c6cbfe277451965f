#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "save/SlotMapping.hpp"
#include "save/SystemDataKeeper.hpp"

namespace varnok {

class Diagnostics;
class MusicStream;
class PictureLoader;
class Platform;
class SaveFiles;
class SaveHost;
class Scene;
class ScriptLoader;
class SoundSystem;
class TextWindow;
struct PlayerSettings;
struct ShellState;
struct TypingState;

constexpr int kQuickSaveSlot = 99;
constexpr int kLastRememberedSlot = 60;  // higher slots leave LastSaveSlot alone
constexpr int kSlotsWithSounds = 20;     // saving and loading these play a sound

// The notices of saving and loading (Shift-JIS).
inline constexpr std::string_view kSavedNotice =
    "\x83\x5a\x81\x5b\x83\x75\x82\xb5\x82\xdc\x82\xb5\x82\xbd";  // セーブしました
inline constexpr std::string_view kLoadingNotice =
    "\x83\x8d\x81\x5b\x83\x68\x82\xb5\x82\xdc\x82\xb7";  // ロードします
inline constexpr std::string_view kSaveFailedNotice =
    "\x83\x5a\x81\x5b\x83\x75\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82"
    "\xbd";  // セーブできませんでした
inline constexpr std::string_view kBrokenSlotNotice =
    "\x83\x5a\x81\x5b\x83\x75\x83\x66\x81\x5b\x83\x5e\x82\xaa\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82"
    "\xdc\x82\xb7";  // セーブデータが壊れています

// Save slots 1 to 99 ("save/save%02d.dat" in the save folder) and the system
// data beside them. A save freezes the game state into one file written
// atomically; a load checks the whole file before it changes anything, then
// puts the state back, rebuilds the scene and sound and lets the interpreter
// go on where the save stopped.
class SaveSlots {
  public:
    struct Parts {
        GameState& state;
        ShellState& shell;
        TypingState& typing;
        PlayerSettings& settings;
        const GameConfig& config;
        Platform& platform;
        Diagnostics& diagnostics;
        Scene& scene;
        PictureLoader& pictures;
        TextWindow& textWindow;
        SoundSystem& sound;
        MusicStream& music;
        ScriptLoader& scripts;
        SaveHost& host;
    };
    SaveSlots(const Parts& parts, SaveFiles& files);

    // Where saves go. Reports once, naming the folder, when it cannot be
    // written; saves then fail with a notice each time.
    void SetFolder(const std::filesystem::path& folder);
    // Tests replace the files to make writes fail.
    void SetFiles(SaveFiles& files);
    SaveFiles& Files() { return *files_; }

    std::filesystem::path SlotPath(int slot) const;
    const std::filesystem::path& Folder() const { return folder_; }

    // Writes the slot; quiet saves (from the list dialog) leave auto mode on
    // and play and show nothing. False when the file could not be written:
    // the old file is then intact and the player was told.
    bool SaveSlot(int slot, bool quiet, std::string_view comment = {});
    // Restores the slot. False, changing nothing, when the slot is empty or
    // the file is damaged (the player is told of a damaged one).
    bool LoadSlot(int slot, bool quiet);
    bool QuickSave();
    bool QuickLoad() { return LoadSlot(kQuickSaveSlot, false); }

    // Merges and writes the system data (start-up, closing, around saves).
    bool SaveSystemData(bool atStartup) { return systemData.Save(atStartup); }

    SystemDataKeeper systemData;
    SlotExtras extras;
    int lastSavedSlot = 0;   // the slot the last successful save wrote
    int lastLoadedSlot = 0;  // the slot the last successful load read
    // The save and load list's selected row, kept between openings.
    int listRow = -1;
    int loadCount = 0;  // loads done in this run
    std::string folderProblem;

  private:
    // The slot file read and checked; nullptr (after telling the player of
    // a damaged one) when it cannot be loaded.
    std::unique_ptr<SlotFile> ReadCheckedSlot(int slot);
    void RebuildScene();
    void RememberSlot(int slot);
    SaveTime LocalTime() const;

    Parts parts_;
    SaveFiles* files_;
    std::filesystem::path folder_;
};

}  // namespace varnok
