/*
 * Joins the recollection screen to the script interpreter: input goes to the screen, and the
 * action it answers with can start a list of scenes, replayed as ordinary story scripts. Play sets
 * up playlist_ and StartScene loads one scene; EndScene moves to the next or ends the replay. The
 * list ends at its size or at the first 0. ReturnToScreen relies on the script name, offset and
 * call stack that Open kept.
 */
#include "engine/screens/RecollectionMode.hpp"

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "platform/Platform.hpp"
#include "ui/SlotNameDialog.hpp"

namespace varnok {

// The place in the script is kept here because StartScene loads other scripts over it and empties
// the call stack.
void RecollectionMode::Open() {
    GameState& state = engine_.state;
    returnScript_ = state.script.currentName;
    returnOffset_ = state.script.readOffset;
    returnStack_ = state.callStack;
    replaying_ = false;
    playlist_.clear();
    index_ = 0;
    engine_.StopSkipAndAuto();
    engine_.recollection.Open();
}

IdleEnd RecollectionMode::Idle(std::uint64_t) {
    // Busy is tested first, so a quit request waits until the work that set the flag, such as the
    // name dialog, is over.
    if (engine_.shell.engineBusy) return IdleEnd::Rest;
    if (engine_.shell.quitRequested) {
        engine_.Close();
        return IdleEnd::Done;
    }
    return IdleEnd::Continue;
}

void RecollectionMode::Tick() {
    engine_.recollection.Tick();
}

bool RecollectionMode::MouseMove(Point at) {
    engine_.recollection.MouseMove(at);
    return true;
}

bool RecollectionMode::MouseUp(MouseButton, Point at) {
    engine_.recollection.MouseUp(at);
    return true;
}

bool RecollectionMode::MouseDown(MouseButton button, Point at) {
    Recollection& screen = engine_.recollection;
    switch (screen.Click(button, at)) {
        case RecollectionAction::Play:
            Play(screen.PlayScenes());
            break;
        case RecollectionAction::NameSlot:
            NameSlot();
            break;
        case RecollectionAction::SceneMenu:
            engine_.OpenPopupMenu(engine_.sceneMenu, at);
            break;
        case RecollectionAction::Leave:
            // The interpreter goes on after kaisou.
            engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N1), false);
            engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N2), false);
            engine_.state.pacing.screenMode = ScreenMode::Story;
            break;
        case RecollectionAction::None:
            break;
    }
    return true;
}

void RecollectionMode::NameSlot() {
    Recollection& screen = engine_.recollection;
    RecollectionSlot& slot = screen.Slot(screen.CurrentSlot());
    SlotNameDialog dialog(slot.name.View());
    // The flag keeps Idle at rest while the dialog is up; the callback goes on serving the
    // engine's timer meanwhile.
    engine_.shell.engineBusy = true;
    {
        BlockingScope scope(engine_, "dialog");
        engine_.platform.RunModalDialog(dialog, [this] { engine_.ServiceTimer(); });
    }
    engine_.shell.engineBusy = false;
    // The dialog's text is stored however the dialog ended; no result is looked at.
    slot.name.Assign(dialog.Text());
    screen.Draw();
}

void RecollectionMode::SceneMenuChoice(bool play) {
    Recollection& screen = engine_.recollection;
    // The choice counts only with the screen open, no replay running and a scene number above 0
    // under the menu.
    if (!screen.IsOpen() || replaying_ || screen.MenuScene() <= 0) return;
    if (play)
        Play({screen.MenuScene()}, false);
    else
        screen.AddToCurrentSlot(screen.MenuScene());
}

void RecollectionMode::Play(const std::vector<int>& scenes, bool disableSaving) {
    // A leading 0 means an empty list. {3, 7, 0, 5} would play 3 and 7 and never reach 5.
    if (scenes.empty() || scenes.front() == 0) return;
    engine_.recollection.StopPreview();
    playlist_ = scenes;
    index_ = 0;
    replaying_ = true;
    while (!StartScene()) {
        // A scene without its "k_" script is passed over, so that the player
        // is never left in a story that has no script to run.
        if (++index_ >= static_cast<int>(playlist_.size()) || playlist_[index_] == 0) {
            ReturnToScreen();
            return;
        }
    }
    // Reached only when a scene has started. ReturnToScreen turns the entries on again.
    if (disableSaving) engine_.SetSaveLoadEntries(false);
}

// Screen mode, call stack and waits are reset before the load is tried, so a false result still
// leaves them changed. The caller must then start another scene or call ReturnToScreen, as Play
// and EndScene do.
bool RecollectionMode::StartScene() {
    GameState& state = engine_.state;
    const std::string name = "k_" + engine_.recollection.SceneScript(playlist_[index_]);
    state.pacing.screenMode = ScreenMode::Story;
    // Calls still open in the script before must not be returned to from the scene.
    state.callStack.depth = 0;
    engine_.ResetWaits();
    engine_.textWindow.SetWindowOpenFlag(false);
    engine_.BreakSkip();
    if (!engine_.LoadMainScript(name)) {
        engine_.diagnostics.Warning("recollection: no scene script \"" + sjis::ToUtf8(name) + "\"");
        return false;
    }
    state.script.currentName.Assign(name);
    ShowReplayEntries();
    return true;
}

// N1 is visible only while another scene follows. With {3, 7, 0} it shows during 3 and is hidden
// during 7, as the next entry is 0; N2 shows during both.
void RecollectionMode::ShowReplayEntries() {
    const bool next = index_ + 1 < static_cast<int>(playlist_.size()) && playlist_[index_ + 1] != 0;
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N2), true);
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N1), next);
}

// False tells the caller that no replay was running and nothing was done. With stop the remaining
// scenes are dropped; otherwise scenes whose script cannot be loaded are passed over until one
// starts.
bool RecollectionMode::EndScene(bool stop) {
    if (!replaying_) return false;
    engine_.sound.StopLoopEffect();
    if (!stop) {
        while (++index_ < static_cast<int>(playlist_.size()) && playlist_[index_] != 0)
            if (StartScene()) return true;
    }
    ReturnToScreen();
    return true;
}

void RecollectionMode::ReturnToScreen() {
    GameState& state = engine_.state;
    replaying_ = false;
    engine_.ResetWaits();
    // The script is loaded first and its name, offset and call stack are set afterwards, so that
    // the values kept by Open are the ones that stand.
    engine_.LoadMainScript(returnScript_.View());
    state.script.currentName = returnScript_;
    state.script.readOffset = returnOffset_;
    state.script.needLine = true;
    state.callStack = returnStack_;
    engine_.textWindow.SetWindowOpenFlag(false);
    engine_.BreakSkip();
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N1), false);
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N2), false);
    Recollection& screen = engine_.recollection;
    screen.SetCurrentSlot(screen.CurrentSlot());
    // StartScene had switched to story mode; this hands the input back to the recollection screen.
    state.pacing.screenMode = ScreenMode::Recollection;
    screen.Draw();
    engine_.music.Music(1);
    engine_.SetSaveLoadEntries(true);
}

// Drops the replay without going back: unlike ReturnToScreen it loads no script and leaves the
// offset and call stack as they are. It may be called with no replay running, and closes the
// recollection screen only if that is open.
void RecollectionMode::Abandon() {
    replaying_ = false;
    playlist_.clear();
    index_ = 0;
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N1), false);
    engine_.mainMenu.SetVisible(static_cast<int>(MenuItem::N2), false);
    if (engine_.recollection.IsOpen()) engine_.recollection.Leave();
}

}  // namespace varnok
