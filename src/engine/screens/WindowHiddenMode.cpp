/*
 * Swaps the display between the scene without its text window and a kept copy of the full screen,
 * with screenMode telling which of them is shown.
 */
#include "engine/screens/WindowHiddenMode.hpp"

#include "engine/Engine.hpp"

namespace varnok {

void WindowHiddenMode::Hide() {
    StoryPacing& pacing = engine_.state.pacing;
    if (engine_.state.variables.S(SystemValue::GameInProgress) == 0) return;
    if (pacing.screenMode != ScreenMode::Story) return;
    engine_.availability.toolbar = false;
    kept_ = engine_.scene.screen;
    engine_.display.ShowAll(engine_.scene.scene);
    pacing.screenMode = ScreenMode::WindowHidden;
}

void WindowHiddenMode::Restore() {
    StoryPacing& pacing = engine_.state.pacing;
    // Outside the hidden mode kept_ may hold an old picture or none, so nothing is shown from it.
    if (pacing.screenMode != ScreenMode::WindowHidden) return;
    engine_.display.ShowAll(kept_);
    pacing.screenMode = ScreenMode::Story;
    engine_.RedrawButtons();
    engine_.UpdateCommandAvailability();
}

}  // namespace varnok
