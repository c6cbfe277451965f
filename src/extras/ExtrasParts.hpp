#pragma once

namespace varnok {

class BlockingHost;
class Diagnostics;
class Display;
class MusicStream;
class PictureLoader;
class Scene;
class ScriptLoader;
struct GameState;
struct ShellState;

// What the screens beside the story work with.
struct ExtrasParts {
    GameState& state;
    ShellState& shell;
    Display& display;
    BlockingHost& host;
    ScriptLoader& scripts;
    PictureLoader& pictures;
    Scene& scene;
    MusicStream& music;
    Diagnostics& diagnostics;
};

}  // namespace varnok
