#include "engine/Engine.hpp"

// Where the player reaches screens and buttons that other parts of the game
// bring: the quick buttons and the scene replay. Until each exists its entry does
// nothing here, so that every key, menu item and toolbar button is wired
// to its place already. Each notes its name in `screenRequests`.

namespace varnok {

// The on-screen buttons (skip, auto, backlog ...) are redrawn from S060 to
// S065 here once the quick buttons exist.
void Engine::RedrawButtons() {}

// Which quick button lies under the pointer (1-based); none yet.
int Engine::QuickButtonAt(Point) {
    return 0;
}

// A click on a quick button runs its action and reports a hit; none yet.
bool Engine::QuickButtonAction(Point) {
    return false;
}

void Engine::QuickButtonHover(Point) {}

// F1 to F12 press the quick button of the key's number.
void Engine::FunctionKeyButton(int number) {
    screenRequests.push_back("quickButton" + std::to_string(number));
}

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

// The scene replay's menu items: the next scene, and back to the viewer.
void Engine::SceneReplaySkip() {
    screenRequests.emplace_back("replaySkip");
}
void Engine::SceneReplayEnd() {
    screenRequests.emplace_back("replayEnd");
}

}  // namespace varnok
