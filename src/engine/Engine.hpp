#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Random.hpp"
#include "core/Surface.hpp"
#include "devtools/DeveloperPanel.hpp"
#include "engine/CommandAvailability.hpp"
#include "engine/InputState.hpp"
#include "engine/Menus.hpp"
#include "engine/screens/BacklogView.hpp"
#include "engine/screens/ChoiceScreen.hpp"
#include "engine/screens/ConfigScreen.hpp"
#include "engine/screens/MenuOverlay.hpp"
#include "engine/screens/PageHistoryMode.hpp"
#include "engine/screens/PanicScreen.hpp"
#include "engine/screens/RecollectionMode.hpp"
#include "engine/screens/RollModes.hpp"
#include "engine/screens/Screens.hpp"
#include "engine/screens/StoryMode.hpp"
#include "engine/screens/TreeScreen.hpp"
#include "engine/screens/ViewerMode.hpp"
#include "engine/screens/WindowHiddenMode.hpp"
#include "engine/screens/YesNoQuestion.hpp"
#include "extras/CgViewer.hpp"
#include "extras/CreditsRoll.hpp"
#include "extras/Recollection.hpp"
#include "extras/SelectionTree.hpp"
#include "extras/TextScroll.hpp"
#include "extras/ViewerLists.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/cursors/AnimatedCursors.hpp"
#include "graphics/effects/EffectSet.hpp"
#include "graphics/effects/ScreenEffects.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/ScriptLoader.hpp"
#include "resources/format/GameConfig.hpp"
#include "save/QuickButtonBar.hpp"
#include "save/SaveFiles.hpp"
#include "save/SaveHost.hpp"
#include "save/SaveSlots.hpp"
#include "script/CommandDispatcher.hpp"
#include "script/ControlFlow.hpp"
#include "script/Interpreter.hpp"
#include "script/ScriptBuffer.hpp"
#include "script/ScriptHost.hpp"
#include "sound/MusicStream.hpp"
#include "sound/SoundSystem.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"
#include "text/FontFamilyList.hpp"
#include "text/GlyphSource.hpp"
#include "text/MessageFlow.hpp"
#include "text/NoticeBanner.hpp"
#include "text/TextWindow.hpp"
#include "ui/PopupMenu.hpp"
#include "ui/Toolbar.hpp"

namespace varnok {

class Diagnostics;
class Platform;
class SettingsDialog;
struct InputEvent;

struct EnginePaths {
    std::filesystem::path gameFolder;  // where the data archives are
    std::filesystem::path saveFolder;  // where save files go
};

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr std::uint32_t kTimerIntervalMs = 55;
constexpr std::uint32_t kIdlePassMs = 20;

// The running game: it owns the game state and one object per subsystem,
// wires them to each other, and runs the window's life cycle and the two
// pumps, asking the screen modes and overlays what to do with them. The
// subsystems see only the parts they are given (and the host interfaces
// this object implements), never the whole engine. Everything is allocated
// when the engine is made, so make it on the heap.
class Engine final : public BlockingHost, public ScriptHost, public SaveHost {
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
    bool Closed() const override { return closed_; }
    // Ends at once, without the quit question, as a termination signal asks.
    void Terminate();

    // The pumps.
    bool PumpEvents();  // false when nothing was pending
    void AppIdle();
    void Timer1Timer();
    // Runs Timer1Timer when its interval has passed, as the window timer
    // would; true when it ran. Modal dialogs call it while they are open.
    bool ServiceTimer();
    void PBPaint();
    // Pumps and idles until the window closes or the clock reaches `untilMs`.
    void RunMainLoop(std::optional<std::uint64_t> untilMs);

    // What blocking operations ask of the engine.
    std::uint64_t NowMs() override;
    void SleepMs(std::uint32_t milliseconds) override;
    void PumpMessages() override { PumpEvents(); }
    void WaitPumping(std::uint32_t milliseconds) override;
    void AskToClose() override { Close(); }
    bool AfterSceneChange() override;
    void BlockingStarted(std::string_view name) override;
    void BlockingEnded() override;
    // The blocking operation running now ("transition", "dialog", "movie",
    // ...: the outermost of those nested); empty when none runs.
    std::string_view BlockingOperation() const;

    // What the interpreter asks of the engine.
    bool LoadMainScript(std::string_view name) override;
    void ResetWaits() override;
    void SaveLoadValuesChanged() override { UpdateCommandAvailability(); }
    void LeaveExtraMode() override;

    // What saving and loading ask of the engine (SaveWiring.cpp).
    void ShowSaveNotice(std::string_view text, std::uint32_t milliseconds) override;
    void StopSkipAndAutoForLoad() override { StopSkipAndAuto(); }
    void CancelChoicesForLoad() override;
    bool LoadSavedScript(std::string_view name) override { return LoadMainScript(name); }
    void RefreshCommandAvailability() override { UpdateCommandAvailability(); }
    // The save and load list (the save and load commands, keys and menus).
    void OpenSaveLoadDialog(bool saving);

    // Start-up.
    void StartUp();
    void StartGame();
    void UpdateCommandAvailability();
    // The menus' quick load, quick save, load and save entries.
    void SetSaveLoadEntries(bool enabled);
    void EnterFullScreen();
    void LeaveFullScreen();

    // Input handlers (the window's events, in screen coordinates).
    void DispatchInput(const InputEvent& event);
    void PBMouseDown(int button, int x, int y);
    void PBMouseUp(int button, int x, int y);
    void PBMouseMove(int x, int y);
    void FormMouseWheel(int delta);
    void FormKeyDown(Key key);
    void FormKeyUp(Key key);
    void FormKeyPress(std::uint16_t character);
    // A press in the toolbar strip (y < 0).
    void ToolbarMouseDown(Point at);

    // Player commands (PlayerCommands.cpp).
    void StartSkip();
    void StartAuto(int defaultSpeed);
    void ToggleAuto();
    void RightClickAction();
    void SpeedButtonClick(int number);  // SpeedButton1Click .. SpeedButton5Click
    void TrackBar1Change(int position);
    void MenuItemClick(MenuItem item);
    void OpenPopupMenu(PopupMenu& menu, Point at);
    void OpenBacklog();
    bool OpenPageHistory();
    void HideWindow() { windowHidden.Hide(); }
    void RestoreWindow() { windowHidden.Restore(); }
    void ShowPanic() { panic.Show(); }
    void ReplayLastVoice();
    // Whether a question (or the panic screen) holds the input.
    bool QuestionShown();
    bool BackgroundAnimationRunning() const;

    // The on-screen buttons (QuickButtonActions.cpp) and the screens of
    // other parts that keys, menus and buttons reach (ScreenEntries.cpp).
    void RedrawButtons();
    int QuickButtonAt(Point at);  // 1-based, 0 for none
    bool QuickButtonAction(Point at);
    void QuickButtonHover(Point at);
    void FunctionKeyButton(int key);
    // What decides which on-screen button may be pressed now.
    QuickButtonContext QuickButtonContextNow() const;
    // Runs the on-screen button's action (1 to 12).
    void RunQuickButton(int button);
    // Shows the button pressed for a moment.
    void PressButton(int button);
    void OpenSaveDialog();
    void OpenLoadDialog();
    void OpenSaveEditDialog();
    void QuickSave();
    void SceneReplaySkip();
    void SceneReplayEnd();

    // The settings: the dialog or the configuration screen, as the game
    // and the player chose (the "C" key, the toolbar's and the menus'
    // settings entries call OpenSettings).
    void OpenSettings();
    void RunSettingsDialog();
    void ApplySettings();
    void StoreConfigScreenSettings();
    // Window, full screen or corner window, as settings.screenMode says.
    void SwitchDisplayMode();

    // Skip and auto mode.
    void BreakSkip();
    void StopSkipAndAuto();
    void StopSkipAndAutoAtChoice();
    void ResetSpriteMotion();

    // The engine's own dialogs: the yes/no question, the notice band after
    // saving and loading, and the way back to the title script.
    void AskYesNo(std::string_view text, QuestionKind kind) { question.Ask(text, kind); }
    void ShowBanner(std::string_view text, std::uint32_t milliseconds);
    void ReturnToTitle();

    // The developer tools (DeveloperWiring.cpp), with --developer only.
    void CreateDeveloperPanel();
    void DeveloperTimerTick();
    void OpenVariableEditor();
    void OpenScriptSelector();
    void RunSelectedScript();
    // "Script Editor": the script editor on the running script's source
    // (the first opening scans the sources, asking for their folder); what
    // it was closed with runs afterwards.
    void OpenScriptEditor();
    void ScanScriptSources();
    // The story goes on from `offset` of the loaded script, the waits and
    // the page cleared.
    void RestartStoryAt(std::int32_t offset);
    // A source the editor saved: the script runs from it from now on, and
    // the running script, when it is that one, goes on from `line`.
    void RunEditedScript(const std::string& sourceName, const std::filesystem::path& source,
                         int line);

    Platform& platform;
    Diagnostics& diagnostics;
    EnginePaths paths;

    // What a save stores, and the shell's run-time flags.
    GameState state;
    ShellState shell;

    RandomGenerator random;
    GameConfig config;
    PlayerSettings settings;
    ArchiveSet archives;
    ScriptLoader scripts;
    MainScript mainScript;
    Display display;
    PictureLoader pictures;
    Scene scene;
    ScreenEffects effects;
    SoundSystem sound;
    MusicStream music;

    // Story text: where glyph outlines come from, the window they are drawn
    // in, and the typing of the lines.
    std::unique_ptr<GlyphSource> glyphSource;
    TypingState typing;
    TextWindow textWindow;
    // The on-screen buttons inside the text window.
    QuickButtonBar quickButtons;
    MessageFlow message;

    // Scripted effects, background and frame animations, movies.
    EffectSet effectSet;
    // The click maps' animated cursors.
    AnimatedCursors cursors;

    ScriptFlow flow;
    CommandDispatcher commands;
    Interpreter interpreter;
    CommandAvailability availability;

    // Save slots and the system data, written through `saveFiles`.
    DiskSaveFiles saveFiles;
    SaveSlots saves;
    // The notices shown, oldest first (Shift-JIS), for the state dump.
    std::vector<std::string> notices;

    // The CG viewer's picture and scene lists, read at start-up.
    ViewerLists viewerLists;
    // The screens beside the story.
    CreditsRoll credits;
    TextScroll textScroll;

    // The screen modes and the overlays above them.
    Screens screens;
    StoryMode story;
    CreditsMode creditsMode;
    TextScrollMode textScrollMode;
    // Choices and click maps; the yes/no question; the notice band.
    ChoiceScreen choices;
    YesNoQuestion question;
    NoticeBanner banner;
    ConfigScreen configScreen;
    // The selection trees of "seltree", and the tree shown above the story.
    SelectionTree selectionTree;
    TreeScreen treeScreen;
    // The CG viewer and its screen mode.
    CgViewer viewer;
    ViewerMode viewerMode;
    // The scene recollection and its screen mode.
    Recollection recollection;
    RecollectionMode recollectionMode;
    // The settings dialog while it is open, and where its font list comes
    // from.
    SettingsDialog* settingsDialog = nullptr;
    std::unique_ptr<FontFamilyList> fontFamilies;
    BacklogView backlogView;
    PageHistoryMode pageHistory;
    WindowHiddenMode windowHidden;
    PanicScreen panic;
    MenuOverlay menuOverlay;

    // The toolbar above the screen and the two popup menus.
    Toolbar toolbar;
    PopupMenu rightClickMenu = MakeRightClickMenu();
    PopupMenu mainMenu = MakeMainMenu();
    PopupMenu sceneMenu = MakeSceneMenu();
    InputState input;

    // Start on the whole desktop whatever SMode says (the --fullscreen option).
    bool startFullScreen = false;
    // Show the developer panel beside and below the screen (--developer);
    // `developer` exists from start-up on when it is set.
    bool developerMode = false;
    std::unique_ptr<DeveloperPanel> developer;
    // Start-up found no "vk_data.vnk" and the game ends.
    bool gameDataMissing = false;

    struct WindowRect {
        int width = 0, height = 0, left = 0, top = 0;
    } savedWindow;
    Point lastMouse;

  private:
    // Ends the start-up with the game data message; `why` goes to stderr.
    void ReportGameDataMissing(const std::string& why);
    // The rest of an idle pass: sleeps on the window's events until
    // `deadlineMs`, handling input as it arrives; the pass still ends then.
    void RestUntil(std::uint64_t deadlineMs);

    std::uint64_t lastTickMs_ = 0;
    bool closed_ = false;
    // The names of the blocking operations running, outermost first; deeper
    // ones than there is room for are counted but not named.
    std::array<std::string_view, 8> blocking_{};
    int blockingDepth_ = 0;
};

}  // namespace varnok
