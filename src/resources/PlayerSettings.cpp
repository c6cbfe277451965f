/*
 * Loads the player's settings from the store into a plain struct, and writes back the two player
 * names. Each value is looked up under the configuration's key path, in the section named by its
 * game id, with a fallback passed along in the same call. ReadPlayerSettings() also derives two
 * things from what it read: the screen mode on a narrow desktop and whether the names were
 * changed.
 */
#include "resources/PlayerSettings.hpp"

#include <cstdio>

#include "resources/SettingsStore.hpp"
#include "resources/format/GameConfig.hpp"

namespace varnok {

PlayerSettings ReadPlayerSettings(SettingsStore& store, const GameConfig& config,
                                  const DesktopGeometry& geometry) {
    PlayerSettings s;
    const std::string& section = config.gameId;
    {
        auto key = store.Open(config.makerRegistryPath);
        // The fallback is the text "NULL", not an empty string, the same as the member's initial
        // value.
        s.cdDirectory = key->ReadString(section, "CDDir", "NULL");
    }
    auto key = store.Open(config.makerRegistryPath);
    auto integer = [&](const char* name, int fallback) {
        return key->ReadInteger(section, name, fallback);
    };
    // Centres the window by default: a 1920 wide desktop and an 800 wide window give 560. A window
    // larger than the desktop gives a negative position.
    s.left = integer("Left", (geometry.desktopWidth - geometry.windowWidth) / 2);
    s.top = integer("Top", (geometry.desktopHeight - geometry.windowHeight) / 2);
    s.musicEnabled = integer("BGM_ENA", 1);
    s.soundEffectsEnabled = integer("SE_ENA", 1);
    s.delay = integer("Delay", 0);
    s.graphicsMode = integer("GMode", 0);
    s.screenMode = integer("SMode", 0);
    // Replaces mode 0 whether it was stored or is the fallback; a stored 1 or 2 stays. The change
    // is made in the struct and not written to the store.
    if (s.screenMode == 0 && geometry.desktopWidth <= 600) s.screenMode = 2;
    s.clearCount = integer("Clear", 0);
    s.seen = integer("Seen", 1);
    s.breakOnSelect = integer("BreakonSelect", 1);
    s.memorySaveMode = integer("MemorySaveMode", 1);
    s.fontName = key->ReadString(section, "FontName", config.fontName);
    s.directSoundGlobal = integer("DirectSoundGlobal", 0);
    s.animationQuality = integer("AnimQuality", 0);
    s.rightClickMode = integer("RC_MODE", 0);
    s.wheelMode = integer("WHEEL_MODE", 0);
    s.swapShiftAndCtrl = integer("CS_SWAP", 0);
    s.effectCut = integer("EFX_CUT", 1);
    s.configMode = integer("CONFIG_MODE", 0);
    s.datePanel = integer("DatePanel", 1);
    s.textWindowStyle = integer("TXWStyle", 1);
    s.voiceThrough = integer("CV_THROUGH", 0);
    s.voicesEnabled = integer("CV1", 1);
    s.voicesEnabled2 = integer("CV2", 1);
    // Shared by the loops below; the longest name built here, such as "SE_LVL4", takes 8 bytes
    // with its NUL.
    char name[16];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(name, sizeof name, "SE%d", i);
        s.effectCategories[i] = integer(name, 1);
    }
    for (int i = 0; i < 5; ++i) {
        std::snprintf(name, sizeof name, "SE_LVL%d", i);
        s.effectLevels[i] = integer(name, 0);
    }
    for (int i = 0; i < 4; ++i) {
        // The names count from 1 and the arrays from 0: Vol1 goes with volumes[0] and
        // defaultVolumes[0].
        std::snprintf(name, sizeof name, "Vol%d", i + 1);
        s.volumes[i] = integer(name, config.defaultVolumes[i]);
    }
    s.fontSmoothing = integer("FONTAA", 0);
    s.fontSize = integer("FONTSIZE", 19);
    s.fontBold = integer("FONTBold", 0);
    s.playerName = key->ReadString(section, "PlayerName", config.defaultNames[0]);
    s.playerName2 = key->ReadString(section, "PlayerName2", config.defaultNames[1]);
    s.lastSaveSlot = integer("LastSaveSlot", 0);
    for (int i = 0; i < 10; ++i) {
        // Two digits with a leading zero, so index 3 reads GV03.
        std::snprintf(name, sizeof name, "GV%02d", i);
        s.globals[i] = integer(name, 0);
    }
    s.windowRed = integer("TXBG_R", config.textWindowRed);
    s.windowGreen = integer("TXBG_G", config.textWindowGreen);
    s.windowBlue = integer("TXBG_B", config.textWindowBlue);
    s.windowAlpha = integer("TXBG_A", config.textWindowAlpha);
    s.windowAlpha2 = integer("TXBG_A2", config.textWindowAlpha2);
    // Needs both names read first. A missing name has taken its default and so counts as
    // unchanged, as does a stored name equal to the default.
    s.namesChanged =
        s.playerName != config.defaultNames[0] || s.playerName2 != config.defaultNames[1];
    return s;
}

void WritePlayerNames(SettingsStore& store, const GameConfig& config, std::string_view family,
                      std::string_view given) {
    // Uses the same key path, section and names as ReadPlayerSettings(), so the next read finds
    // them: family comes back as playerName, given as playerName2.
    auto key = store.Open(config.makerRegistryPath);
    key->WriteString(config.gameId, "PlayerName", family);
    key->WriteString(config.gameId, "PlayerName2", given);
}

}  // namespace varnok
