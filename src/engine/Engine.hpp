#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "core/Random.hpp"
#include "core/Surface.hpp"
#include "engine/CommandAvailability.hpp"
#include "engine/ShellState.hpp"
#include "extras/ViewerLists.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/Transitions.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/format/GameConfig.hpp"
#include "script/CallStack.hpp"
#include "script/CommandDispatcher.hpp"
#include "script/Interpreter.hpp"
#include "script/ScriptBuffer.hpp"
#include "script/Variables.hpp"
#include "sound/MusicStream.hpp"
#include "sound/SoundSystem.hpp"
#include "text/Backlog.hpp"
#include "text/GlyphSource.hpp"
#include "text/MessageFlow.hpp"
#include "text/PageHistory.hpp"
#include "text/TextPage.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

class Diagnostics;
class Platform;
struct InputEvent;

struct EnginePaths {
    std::filesystem::path gameFolder;  // where the data archives are
    std::filesystem::path saveFolder;  // where save files go
};

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr std::uint32_t kTimerIntervalMs = 55;
constexpr std::uint32_t kIdlePassMs = 20;

// The one object that owns the whole running game. Each member is one
// subsystem's state; the subsystems reach each other through this object.
// Everything is allocated when the engine is made, so make it on the heap.
class Engine {
  public:
    Engine(Platform& platform, Diagnostics& diagnostics, EnginePaths paths);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Window life cycle.
    void FormCreate();
    void FormDestroy();
    bool FormCloseQuery();
    // Asks to close the window, as its close button does; true once closed.
    bool Close();
    bool Closed() const { return closed_; }

    // The pumps.
    bool PumpMessages();  // false when nothing was pending
    void AppIdle();
    void Timer1Timer();
    // Runs Timer1Timer when its interval has passed, as the window timer
    // would; true when it ran. Modal dialogs call it while they are open.
    bool ServiceTimer();
    void PBPaint();
    // Pumps and idles until the window closes or the clock reaches `untilMs`.
    void RunMainLoop(std::optional<std::uint64_t> untilMs);
    // A blocking operation's wait: keeps pumping window messages (input, the
    // timer) for `milliseconds`.
    void WaitPumping(std::uint32_t milliseconds);
    // Shows the whole display.
    void PresentDisplay();

    // Start-up.
    void StartUp();
    void StartGame();
    void ResetWaits();
    void UpdateCommandAvailability();
    void EnterFullScreen();
    void LeaveFullScreen();

    // Input handlers (the window's events, in screen coordinates).
    void DispatchInput(const InputEvent& event);
    void PBMouseDown(int button, int x, int y);
    void PBMouseMove(int x, int y);
    void AdvanceClick(int button, int x, int y);

    std::int32_t AutoSpeed() const { return variables.S()[26]; }

    // Skip and auto mode.
    void BreakSkip();
    void StopSkipAndAuto();
    void StopSkipAndAutoAtChoice();
    void ResetSpriteMotion();

    // A click that ends a wait or a fade stops the voice unless the player
    // keeps voices playing through clicks.
    void StopVoiceAfterClick();

    Platform& platform;
    Diagnostics& diagnostics;
    EnginePaths paths;

    ShellState shell;
    RandomGenerator random;
    GameConfig config;
    PlayerSettings settings;
    ArchiveSet archives;
    Variables variables;
    MainScript mainScript;
    DataScript dataScript;
    CallStack callStack;
    Interpreter interpreter;
    CommandDispatcher commands;
    MessageFlow message;
    TextPage textPage;
    CommandAvailability availability;
    FixedText<64> sceneTitle;
    ScriptName recollectionStartName;
    bool textWindowOpen = false;

    // Start on the whole desktop whatever SMode says (the --fullscreen option).
    bool startFullScreen = false;
    // Start-up found no "vk_data.vnk" and the game ends.
    bool gameDataMissing = false;

    PictureLoader pictures;
    Scene scene;
    Transitions transitions;
    SoundSystem sound;
    MusicStream music;

    // Story text: where glyph outlines come from, the window they are drawn
    // in, and what the player can look back at.
    std::unique_ptr<GlyphSource> glyphSource;
    TextWindow textWindow;
    Backlog backlog;
    PageHistory pageHistory;

    // The CG viewer's picture and scene lists, read at start-up.
    ViewerLists viewerLists;

    // The paint box: what the window shows.
    Surface display;

    struct WindowRect {
        int width = 0, height = 0, left = 0, top = 0;
    } savedWindow;
    Point lastMouse;

  private:
    std::uint64_t lastTickMs_ = 0;
    bool closed_ = false;
};

}  // namespace varnok
