#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace varnok {

class Diagnostics;

// A speaker name of the configuration with its text colour.
struct SpeakerName {
    std::string text;          // Shift-JIS
    std::uint32_t colour = 0;  // Windows colour value: red in the low byte
    bool defined = false;
};

using ConfigRect = std::array<int, 4>;
using ConfigPoint = std::array<int, 2>;

constexpr int kSpeakerNameCount = 60;

// What the game's "_config" data script tells the engine about the game. Every
// number starts as 0 and every text empty, except the sprite centres.
struct GameConfig {
    std::string title, maker, makerRegistryPath, gameId;
    std::array<std::string, 4> defaultNames;  // DEFAULT_NAME .. DEFAULT_NAME4

    int textWindowX = 0, textWindowY = 0, textWindowWidth = 0, textWindowHeight = 0;
    int textWindowRed = 0, textWindowGreen = 0, textWindowBlue = 0;
    int textWindowAlpha = 0, textWindowAlpha2 = 0;

    std::string fontName;
    int fontSize = 0;

    int clickWaitX = 0, clickWaitY = 0, clickWaitWidth = 0, clickWaitHeight = 0;
    int clickWaitFrames = 0, clickWaitTiming = 0;

    int namePlateX = 0, namePlateY = 0, namePlateWidth = 0, namePlateHeight = 0;

    // Text layout in the window (index 0) and in full-screen text mode (1).
    struct TextLayout {
        int x = 0, y = 0, pitchX = 0, pitchY = 0, columns = 0, rows = 0;
    };
    std::array<TextLayout, 2> textLayouts;

    // How many archives of each family may come from the CD folder.
    int cdPictures = 0, cdJpegPictures = 0, cdVoices = 0, cdOggVoices = 0, cdSoundEffects = 0,
        cdAnimations = 0, cdGdt = 0;

    std::array<int, 4> defaultVolumes{};  // VOLUME1 .. VOLUME4

    int spriteType = 0;  // TACHI_TYPE
    std::array<int, 10> spriteCentres{400, 250, 550, 200, 400, 600, 100, 300, 500, 700};

    std::array<SpeakerName, kSpeakerNameCount> speakerNames;

    // The in-game configuration screen.
    std::array<std::string, 2> configPictures;
    ConfigRect configWindowed{}, configFullScreen{}, configGraphicsNormal{}, configGraphicsFast{},
        configTextNormal{}, configTextFast{}, configMusicStop{}, configMusicNone{}, configClose{},
        configDetail{};
    ConfigPoint configVolumeBar{};
    std::string configVolumeKnob;
    std::array<ConfigPoint, 4> configVolumes{};
    ConfigRect configVolumeDefault{}, configVoiceTest{};
};

// Decodes a colour item of a NAME entry: three characters for red, green and
// blue, "0".."9" giving 0, 16 .. 144, "A".."F" 160 .. 240, "G" 255.
std::uint32_t ParseSpeakerColour(std::string_view item);

// Parses the loaded "_config" script (NUL-separated Shift-JIS lines). Numbers
// that do not read as decimal integers become 0 with a warning naming the key.
GameConfig ParseGameConfig(std::span<const std::uint8_t> script, Diagnostics& diagnostics);

}  // namespace varnok
