#pragma once

namespace varnok {

class ArchiveSet;
class Diagnostics;
class Platform;
struct GameState;
struct PlayerSettings;
struct ShellState;

// What the sound subsystem works with: the device's platform, the archives
// sounds come from, the player's sound settings and the game state that
// names what plays.
struct SoundParts {
    Platform& platform;
    const ArchiveSet& archives;
    const PlayerSettings& settings;
    Diagnostics& diagnostics;
    GameState& state;
    const ShellState& shell;
};

}  // namespace varnok
