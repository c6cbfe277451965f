#pragma once

#include <cstdint>

#include "core/FixedText.hpp"
#include "state/Backlog.hpp"
#include "state/CallStack.hpp"
#include "state/PageHistory.hpp"
#include "state/ScriptPosition.hpp"
#include "state/TextPage.hpp"
#include "state/Variables.hpp"

namespace varnok {

// The click wait pending in the story.
enum class WaitKind : std::int32_t {
    None = 0,
    ClearPage = 1,           // "\" and "▼": a click clears the page
    KeepPage = 2,            // "=" and "〓": a click hides the icon, the page stays
    ClearPageKeepVoice = 4,  // "~": as 1, and the click leaves the voice playing
    ClearPageNoIcon = 5,     // "+": as 1, without the click-wait icon
};

// Whether a click (or auto or skip mode) answering the wait clears the page.
constexpr bool ClearsPage(WaitKind kind) {
    return kind == WaitKind::ClearPage || kind == WaitKind::ClearPageKeepVoice ||
           kind == WaitKind::ClearPageNoIcon;
}

// Which screen mode owns the game.
enum class ScreenMode : std::int32_t {
    Story = 0,
    WindowHidden = 1,  // the player hid the text window
    Credits = 3,
    TitleScreen = 4,  // a title-specific screen whose handlers do nothing
    ScrollRoll = 5,
    CgViewer = 6,
    PictureScroll = 7,
    Recollection = 8,
    PageRewind = 9,
};

constexpr int kReadMarkLimit = 80000;
using ReadMarks = FlagBank<10240 * 8>;

// What keeps the story's interpreter waiting, as a save keeps it.
struct StoryPacing {
    WaitKind waitKind = WaitKind::None;
    std::int32_t waitTicks = 0;  // timer ticks before the interpreter may run again
    ScreenMode screenMode = ScreenMode::Story;
    bool interpreterEnabled = false;
};

// The message flow's state that outlives a line.
struct MessageState {
    bool wide = false;     // every character advances 3 columns
    int colourNumber = 0;  // the last colour tag's number
    int charDelay = 1;     // per-character delay in timer ticks
    FixedText<64> speakerName;
    FixedText<64> lastVoice;
};

// The names the scene is rebuilt from.
struct SceneNames {
    FixedText<30> background;
    FixedText<60> spriteList;
    FixedText<30> overlay;  // also the pattern wipe's picture
    // The picture in the overlay surface. A page clear forgets the name
    // above but not the picture, so a save names this one while the
    // overlay is shown.
    FixedText<30> overlayLoaded;
    bool deferPresent = false;  // set by grb until the next gra
};

// Everything a saved game stores, in one plain struct: loading a save is
// filling this and rebuilding the screen and sound from it. Decoded pictures,
// surfaces, glyph cells and the script text stay with their subsystems.
struct GameState {
    Variables variables;
    ScriptPosition script;
    CallStack callStack;
    StoryPacing pacing;
    MessageState message;
    TextPage page;
    bool textWindowOpen = false;
    Backlog backlog;
    PageHistory pageHistory;
    ReadMarks readMarks;
    SceneNames scene;
    FixedText<30> loopEffectName;  // the effect looping in slot 2
    ScriptName recollectionReturn;
    FixedText<64> sceneTitle;
};

}  // namespace varnok
