#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnok {

class SettingsStore;
struct GameConfig;

// The player's settings as they are kept between runs, with the names the
// settings file uses. Texts are Shift-JIS.
struct PlayerSettings {
    std::string cdDirectory = "NULL";  // CDDir
    int left = 0, top = 0;
    int musicEnabled = 1;         // BGM_ENA
    int soundEffectsEnabled = 1;  // SE_ENA
    int delay = 0;                // Delay: 0 types text out
    int graphicsMode = 0;         // GMode: 1 replaces transitions by a cut
    int screenMode = 0;           // SMode: 0 window, 1 full screen, 2 borderless corner
    int clearCount = 0;           // Clear
    int seen = 1;
    int breakOnSelect = 1;  // BreakonSelect
    int memorySaveMode = 1;
    std::string fontName;  // FontName
    int directSoundGlobal = 0;
    int animationQuality = 0;  // AnimQuality
    int rightClickMode = 0;    // RC_MODE
    int wheelMode = 0;         // WHEEL_MODE
    int swapShiftAndCtrl = 0;  // CS_SWAP
    int effectCut = 1;         // EFX_CUT
    int configMode = 0;        // CONFIG_MODE
    int datePanel = 1;
    int textWindowStyle = 1;                             // TXWStyle
    int voiceThrough = 0;                                // CV_THROUGH
    int voicesEnabled = 1;                               // CV1
    int voicesEnabled2 = 1;                              // CV2
    std::array<int, 5> effectCategories{1, 1, 1, 1, 1};  // SE0 .. SE4
    std::array<int, 5> effectLevels{};                   // SE_LVL0 .. SE_LVL4
    std::array<int, 4> volumes{};                        // Vol1 .. Vol4
    int fontSmoothing = 0;                               // FONTAA
    int fontSize = 19;                                   // FONTSIZE
    int fontBold = 0;                                    // FONTBold
    std::string playerName, playerName2;
    int lastSaveSlot = 0;
    std::array<int, 10> globals{};                       // GV00 .. GV09
    int windowRed = 0, windowGreen = 0, windowBlue = 0;  // TXBG_R, TXBG_G, TXBG_B
    int windowAlpha = 0, windowAlpha2 = 0;               // TXBG_A, TXBG_A2

    // Whether a player name differs from the game's default.
    bool namesChanged = false;
};

struct DesktopGeometry {
    int desktopWidth = 0, desktopHeight = 0;
    int windowWidth = 0, windowHeight = 0;
};

// Reads every setting from the key and section the configuration names; a
// missing value takes its default, several of which come from the
// configuration.
PlayerSettings ReadPlayerSettings(SettingsStore& store, const GameConfig& config,
                                  const DesktopGeometry& geometry);

// Writes PlayerName and PlayerName2 (Shift-JIS) under the configuration's key
// and section, the way the name dialog keeps a new name.
void WritePlayerNames(SettingsStore& store, const GameConfig& config, std::string_view family,
                      std::string_view given);

}  // namespace varnok
