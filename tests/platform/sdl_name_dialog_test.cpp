// Built only with the SDL backend (VARNOK_HAVE_SDL comes with varnok_app).
#ifdef VARNOK_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "resources/SettingsStore.hpp"
#include "support/OffscreenSdl.hpp"
#include "ui/PlayerNameDialog.hpp"

namespace varnok {
namespace {

std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8).value();
}

// The player-name dialog in a real window, off screen with the software
// renderer; events are pushed from the dialog's keep-running calls, as if
// typed while it is open.
class SdlNameDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        platform_ = test::StartOffscreenSdl(settings_, &error);
        if (!platform_) GTEST_SKIP() << "SDL cannot start off screen: " << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        family_.Assign(Sjis("太郎"));
        given_.Assign(Sjis("山田"));
    }

    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
    }

    static void PushText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }

    // Runs the dialog; `at` is called with the number of each keep-running
    // call. Gives up (Escape) after two seconds' worth of calls.
    template <typename Script>
    int Run(PlayerNameDialog& dialog, Script at) {
        int calls = 0;
        platform_->RunModalDialog(dialog, [&] {
            ++calls;
            at(calls);
            if (calls == 130) PushKey(SDLK_ESCAPE);
        });
        return calls;
    }

    PlayerNameDialog Make() {
        return PlayerNameDialog(
            family_, given_, {Sjis("太郎"), Sjis("山田")},
            [this](std::string_view family, std::string_view given) { ++stores_; });
    }

    CollectingDiagnostics diagnostics_;
    MemorySettingsStore settings_{diagnostics_};
    std::unique_ptr<SdlPlatform> platform_;
    StringSlot family_, given_;
    int stores_ = 0;
};

TEST_F(SdlNameDialog, TypedTextReplacesTheNameAndReturnAnswers) {
    PlayerNameDialog dialog = Make();
    const int calls = Run(dialog, [](int call) {
        if (call == 5) PushText("花");
        if (call == 6) PushText("\U0001F600");  // no Shift-JIS form: not taken
        if (call == 7) PushText("子");
        if (call == 10) PushKey(SDLK_RETURN);
    });
    EXPECT_TRUE(dialog.Done());
    EXPECT_LT(calls, 130) << "Return did not answer the dialog";
    EXPECT_EQ(family_.View(), Sjis("花子"));
    EXPECT_EQ(given_.View(), Sjis("山田"));
    EXPECT_EQ(stores_, 1);
}

TEST_F(SdlNameDialog, EscapeCancelsAndKeepsTheOldName) {
    PlayerNameDialog dialog = Make();
    Run(dialog, [](int call) {
        if (call == 5) PushText("花子");
        if (call == 10) PushKey(SDLK_ESCAPE);
    });
    EXPECT_TRUE(dialog.Done());
    EXPECT_EQ(family_.View(), Sjis("太郎"));
    EXPECT_EQ(stores_, 0);
}

TEST_F(SdlNameDialog, WithoutViewsTheDialogIsCancelledUntouched) {
    platform_->SetDialogViews(nullptr);
    PlayerNameDialog dialog = Make();
    const int calls = Run(dialog, [](int call) { PushText("花子"); });
    EXPECT_TRUE(dialog.Done());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(family_.View(), Sjis("太郎"));
    EXPECT_EQ(stores_, 0);
}

}  // namespace
}  // namespace varnok

#endif
