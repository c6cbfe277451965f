// Built only with the SDL backend (VARNOK_HAVE_SDL comes with varnok_app).
#ifdef VARNOK_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/SettingsStore.hpp"
#include "resources/format/GameConfig.hpp"
#include "support/OffscreenSdl.hpp"
#include "ui/SettingsDialog.hpp"

namespace varnok {
namespace {

// Takes every callback and does nothing, so the dialog can run without a game, sound or stored
// settings behind it.
struct QuietHost final : SettingsDialogHost {
    void StoreInteger(std::string_view, int) override {}
    void StoreText(std::string_view, std::string_view) override {}
    void SetMasterVolume(int) override {}
    void ApplyVolumes() override {}
    void RestartMusic() override {}
    void ApplyFont() override {}
    void PlayVoiceSample() override {}
    void SetAutoSpeed(int) override {}
    void SetValueVariable(int, int) override {}
};

// The settings dialog in a real window, off screen: its view draws the
// pages, and Return closes it as "閉じる" does.
TEST(SdlSettingsDialog, DrawsItsPagesAndReturnCloses) {
    CollectingDiagnostics diagnostics;
    MemorySettingsStore store(diagnostics);
    std::string error;
    auto platform = test::StartOffscreenSdl(store, &error);
    if (!platform) GTEST_SKIP() << "SDL cannot start off screen: " << error;
    // Drops events left over from starting SDL, so the dialog does not act on them.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    GameConfig config;
    PlayerSettings settings;
    settings.fontName = *sjis::FromUtf8("ＭＳ ゴシック");
    QuietHost host;
    SettingsDialog::Opening opening;
    opening.fontNames = {*sjis::FromUtf8("IPAゴシック")};
    SettingsDialog dialog(settings, config, host, opening);
    int calls = 0;
    // The dialog's loop calls this again and again, and the count serves as the clock: pages
    // change at calls 3, 5 and 7, with a call between them for the page to run.
    platform->RunModalDialog(dialog, [&] {
        ++calls;
        // Each page in turn, then Return.
        if (calls == 3) dialog.ShowPage(SettingsPage::Sound);
        if (calls == 5) dialog.ShowPage(SettingsPage::Text);
        if (calls == 7) dialog.ShowPage(SettingsPage::Copyright);
        if (calls == 9) {
            EXPECT_EQ(dialog.Page(), SettingsPage::Copyright);
        }
        SDL_Event event{};
        // Return goes out at call 10. If the dialog ignores it, Escape follows at call 130 as a
        // second way out, and the count then fails the last check.
        event.key.keysym.sym = calls == 130 ? SDLK_ESCAPE : SDLK_RETURN;
        if (calls != 10 && calls != 130) return;
        event.type = SDL_KEYDOWN;
        // SDL copies the event into its queue, so the same variable can be changed and pushed
        // again as the release.
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
    });
    EXPECT_TRUE(dialog.Done());
    // Shows that the loop really ran, since a dialog that was done at once would also pass the
    // check above.
    EXPECT_GT(calls, 1);
    EXPECT_LT(calls, 130) << "Return did not close the dialog";
}

}  // namespace
}  // namespace varnok

#endif
