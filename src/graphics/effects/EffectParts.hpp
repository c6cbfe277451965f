#pragma once

namespace varnok {

class BlockingHost;
class Diagnostics;
class Display;
class PictureLoader;
class Platform;
class RandomGenerator;
class Scene;
class ScriptLoader;
struct GameConfig;
struct GameState;
struct PlayerSettings;
struct ShellState;

// What the screen effects work with: the window, the clock and message pump,
// the display and the scene's surfaces, the game state and flags, the
// settings, the loaders of pictures and data scripts, and where a damaged
// effect script is reported.
struct EffectParts {
    Platform& platform;
    BlockingHost& host;
    Display& display;
    Scene& scene;
    GameState& state;
    ShellState& shell;
    const PlayerSettings& settings;
    PictureLoader& pictures;
    ScriptLoader& scripts;
    const GameConfig& config;
    RandomGenerator& random;
    Diagnostics& diagnostics;
};

// Sets the busy flags of a blocking visual effect for its lifetime and puts
// back what they were.
class EffectBusy {
  public:
    EffectBusy(bool& engineBusy, bool& effectRunning)
        : engineBusy_(engineBusy),
          effectRunning_(effectRunning),
          wasBusy_(engineBusy),
          wasRunning_(effectRunning) {
        engineBusy = true;
        effectRunning = true;
    }
    ~EffectBusy() {
        engineBusy_ = wasBusy_;
        effectRunning_ = wasRunning_;
    }
    EffectBusy(const EffectBusy&) = delete;
    EffectBusy& operator=(const EffectBusy&) = delete;

  private:
    bool& engineBusy_;
    bool& effectRunning_;
    bool wasBusy_, wasRunning_;
};

}  // namespace varnok
