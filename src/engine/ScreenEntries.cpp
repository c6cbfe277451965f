#include "engine/Engine.hpp"

// Where the keys, menu items and toolbar buttons reach the screens of other
// parts of the game: the save and load lists, quick save, and the
// recollection's replay entries.

namespace varnok {

// The save and load list dialogs, and the list in its third mode (editing
// the saves: the hidden toolbar button セーブ編集).
void Engine::OpenSaveDialog() {
    OpenSaveLoadDialog(true);
}
void Engine::OpenLoadDialog() {
    OpenSaveLoadDialog(false);
}
void Engine::OpenSaveEditDialog() {
    // The list's third mode is a save mode: any mode but load saves.
    OpenSaveLoadDialog(true);
}

void Engine::QuickSave() {
    saves.QuickSave();
}

// The replay's menu items: the next scene of the recollection's playlist,
// and back to the screen the replay came from (the CG viewer's page or the
// recollection screen).
void Engine::SceneReplaySkip() {
    recollectionMode.EndScene(false);
}
void Engine::SceneReplayEnd() {
    if (viewerMode.Replaying())
        viewerMode.EndSceneReplay();
    else
        recollectionMode.EndScene(true);
}

}  // namespace varnok
