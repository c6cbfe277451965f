#include "engine/Engine.hpp"

// Where the player reaches screens and buttons that other parts of the game
// bring: the scene replay's menu entries. Until each exists its entry does
// nothing here, so that every key, menu item and toolbar button is wired
// to its place already. Each notes its name in `screenRequests`.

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

// The scene replay's menu items: the next scene, and back to the viewer.
void Engine::SceneReplaySkip() {
    screenRequests.emplace_back("replaySkip");
}
void Engine::SceneReplayEnd() {
    screenRequests.emplace_back("replayEnd");
}

}  // namespace varnok
