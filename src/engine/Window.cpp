#include "engine/Engine.hpp"
#include "platform/Platform.hpp"

namespace varnok {

void Engine::PBPaint() {
    // Screen mode 1 shows the scene without the text window; the scene joins
    // with scene composition, until then the screen is the scene.
    if (state.pacing.screenMode == ScreenMode::TitleScreen) return;
    display.ShowAll(scene.screen);
    sound.ApplyVolumes();
}

bool Engine::FormCloseQuery() {
    if (shell.quitRequested) return true;
    saves.SaveSystemData(false);
    if (shell.effectRunning) {
        shell.skipRequest = 2;
        return false;
    }
    if (shell.engineBusy) return false;
    state.pacing.interpreterEnabled = false;
    credits.Control(2);  // the roll waits while the question is shown
    const bool quit = platform.Confirm("ゲームを終了しますか？", "確認");
    if (quit) {
        shell.skipRequest = 1;
        credits.Control(1);
    }
    credits.Control(3);
    if (state.pacing.screenMode == ScreenMode::ScrollRoll) textScroll.Stop(true);
    state.pacing.interpreterEnabled = true;
    return quit;
}

void Engine::EnterFullScreen() {
    if (shell.fullScreenState != 0 || settings.screenMode == 0) return;
    const Point position = platform.WindowPosition();
    savedWindow = {kScreenWidth, kScreenHeight + 24, position.x, position.y};
    if (settings.screenMode != 1) {
        // A borderless window at the desktop's corner; the state stays 0.
        if (platform.SetWindowLayout(WindowLayout::BorderlessCorner)) shell.cornerWindow = true;
        return;
    }
    // The game is shown on the whole desktop without changing the display
    // mode; when the desktop refuses, the game stays in its window.
    if (platform.SetWindowLayout(WindowLayout::FullScreen)) {
        shell.fullScreenState = 1;
        return;
    }
    platform.SetWindowLayout(WindowLayout::Windowed);
    platform.MoveWindow({savedWindow.left, savedWindow.top});
}

void Engine::LeaveFullScreen() {
    if (shell.fullScreenState == 0) return;
    shell.fullScreenState = 0;
    platform.SetWindowLayout(WindowLayout::Windowed);
    platform.MoveWindow({savedWindow.left, savedWindow.top});
}

}  // namespace varnok

namespace varnok {

bool Engine::AfterSceneChange() {
    bool stop = false;
    if (shell.skipRequest == 1) {
        stop = true;
    } else if (shell.skipRequest == 2) {
        // Closing was asked for while the change ran: ask now, over what is
        // shown, and show it again afterwards.
        state.pacing.interpreterEnabled = false;
        scene.previousScreen.CopyFrom(display.Visible());
        if (platform.Confirm("ゲームを終了しますか？", "確認")) shell.quitRequested = true;
        display.ShowAll(scene.previousScreen);
        state.pacing.interpreterEnabled = true;
        stop = true;
    }
    shell.skipRequest = 0;
    return stop;
}

}  // namespace varnok
