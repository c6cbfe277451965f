#pragma once

#include <cstddef>

#include "core/FixedText.hpp"

namespace varnok {

class BlockingHost;
class Display;
class PictureLoader;
class Scene;
class SoundSystem;
struct GameConfig;
struct GameState;
struct PlayerSettings;
struct ShellState;

// The typing's working state within a page and a line; a saved game does
// not keep it.
struct TypingState {
    bool finishFast = false;     // show the rest without per-character delays
    bool inlineName = false;     // the speaker name is being typed as text
    int pageChars = 0;           // characters typed since the page was cleared
    int autoWaitTicks = 0;       // ticks before auto mode answers the click wait
    bool justWrapped = false;    // the current line began with an automatic break
    FixedText<64> insertBuffer;  // substituted text being typed
    std::size_t insertPosition = 0;
    FixedText<256> pageVoices;  // the page's voice names, each followed by a space
    bool readFlag = false;      // the text at the current mark was read before
};

// What the text window and the message flow work with.
struct TextParts {
    GameState& state;
    ShellState& shell;
    TypingState& typing;
    const GameConfig& config;
    const PlayerSettings& settings;
    Scene& scene;
    Display& display;
    BlockingHost& host;
    PictureLoader& pictures;
    SoundSystem& sound;
};

}  // namespace varnok
