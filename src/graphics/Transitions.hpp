#pragma once

#include <array>
#include <cstdint>

#include "core/Random.hpp"
#include "core/Surface.hpp"
#include "graphics/transitions/FrameClock.hpp"

namespace varnok {

class BlockingHost;
class Display;
class Platform;
class Scene;
class TransitionRun;
struct PlayerSettings;
struct ShellState;
struct Variables;

// Memory the transition kinds work in besides the scene's surfaces, made once
// with the engine so that no frame allocates.
struct TransitionScratch {
    Surface mask{800, 600};                        // the pattern wipe's mask
    std::array<std::uint8_t, 65536> blendTable{};  // the dissolve's byte table, [new << 8 | old]
    std::array<std::uint8_t, 800 * 3> rowA{};      // rows built by the slides and the zoom
    std::array<std::uint8_t, 800 * 3> rowB{};
    std::array<int, 800> columnMap{};  // the zoom's source column of each screen column
};

// Shows the change from the scene's previous screen to its new screen on the
// visible display through one of 23 transition kinds (a negative kind is 1;
// kinds above 22 draw nothing). Blocks until done while pumping window
// messages; input during it asks it to finish at once.
class Transitions {
  public:
    struct Parts {
        Platform& platform;
        BlockingHost& host;
        Display& display;
        ShellState& shell;
        Variables& variables;
        const PlayerSettings& settings;
    };
    Transitions(const Parts& parts, Scene& scene)
        : parts_(parts), scene_(scene), clock_(parts.host) {}
    void Run(int kind);
    ShellState& Shell() { return parts_.shell; }

  private:
    void RunKind(TransitionRun& run, int kind);

    Parts parts_;
    Scene& scene_;
    FrameClock clock_;
    TransitionScratch scratch_;
    // The shuffles draw from their own generator, so that a transition never
    // moves the sequence the scripts see.
    RandomGenerator random_;
    bool randomSeeded_ = false;
};

}  // namespace varnok
