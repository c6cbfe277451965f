#include "engine/Engine.hpp"

// Where the player reaches screens and buttons that other parts of the game
// bring: the list's editing mode and the recollection's replay. Until each exists its entry does
// nothing here, so that every key, menu item and toolbar button is wired
// to its place already. Each notes its name in `screenRequests`.

namespace varnok {

// The save and load list dialogs, and the list in its third mode (editing
// the saves).
void Engine::OpenSaveDialog() {
    OpenSaveLoadDialog(true);
}
void Engine::OpenLoadDialog() {
    OpenSaveLoadDialog(false);
}
void Engine::OpenSaveEditDialog() {
    screenRequests.emplace_back("saveEdit");
}

void Engine::QuickSave() {
    saves.QuickSave();
}

// The recollection's menu items: the next scene of the playlist, and back
// to the recollection screen.
void Engine::SceneReplaySkip() {
    recollectionMode.EndScene(false);
}
void Engine::SceneReplayEnd() {
    recollectionMode.EndScene(true);
}

}  // namespace varnok
