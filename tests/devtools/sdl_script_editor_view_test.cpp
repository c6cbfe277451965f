// Built only with the SDL backend (VARNOK_HAVE_SDL comes with varnok_app).
#ifdef VARNOK_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "devtools/EditHistory.hpp"
#include "devtools/ScriptEditor.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "resources/SettingsStore.hpp"
#include "support/OffscreenSdl.hpp"
#include "support/TempFolder.hpp"
#include "ui/views/GameDialogViews.hpp"

namespace varnok {
namespace {

// The script editor in a real window, off screen with the software
// renderer; keys and text are pushed from the dialog's keep-running calls,
// as if typed while it is open.
class SdlScriptEditorView : public ::testing::Test {
  protected:
    // Writes a 40-line script to disk and enters it in scripts_ by hand, as if the folder had been
    // scanned and the script loaded. Where SDL cannot start, the skip returns from here before
    // platform_ is used.
    void SetUp() override {
        std::string error;
        platform_ = test::StartOffscreenSdl(store_, &error);
        if (!platform_) GTEST_SKIP() << "SDL cannot start off screen: " << error;
        platform_->SetDialogViews(std::make_unique<GameDialogViews>(platform_->Renderer()));
        // Events left from starting the window must not reach the editor as input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::vector<std::string> lines;
        std::string buffer;
        for (int i = 0; i < 40; ++i) {
            lines.push_back("!V" + std::to_string(100 + i) + "=" + std::to_string(i));
            buffer += lines.back() + '\0';
        }
        ASSERT_EQ(WriteFileAtomically(folder_ / "main.S", edit_history::JoinLines(lines)), "");
        scripts_.folder = folder_.Path().string();
        scripts_.names = {"main"};
        scripts_.paths = {(folder_ / "main.S").string()};
        scripts_.scanned = true;
        NoteLoadedScript(scripts_, "main", buffer);
    }

    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
        // SDL_PushEvent copies the event, so the same one can be changed and pushed again as the
        // release.
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
    }

    static void PushText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and the copy stops one byte short, so the text stays terminated;
        // longer text is cut.
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }

    // The order matters: the store is built on the diagnostics and the settings on the store, and
    // platform_, started with the store, is destroyed first.
    CollectingDiagnostics diagnostics_;
    MemorySettingsStore store_{diagnostics_};
    DebugSettings settings_{store_, "Software\\Test\\Debug", "test"};
    DebugScripts scripts_;
    test::TempFolder folder_;
    std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlScriptEditorView, TypingGoesToTheRunningLineAndReturnBreaksIt) {
    ScriptEditorStart start;
    start.interpreterOffset = scripts_.lineOffsets[30];
    ScriptEditor editor(scripts_, settings_, {}, start);
    bool asked = false, keptEditing = false;
    int calls = 0;
    // The steps are spaced by call count so that the loop can handle pushed events before the next
    // step looks at the result. The first Escape raises the discard question and the second one
    // takes it back.
    platform_->RunModalDialog(editor, [&] {
        ++calls;
        if (calls == 20) PushText("Q");
        if (calls == 21) PushText("\xC3\xA9");  // no Shift-JIS form: not taken
        if (calls == 25) PushKey(SDLK_RETURN);
        if (calls == 35) PushKey(SDLK_ESCAPE);
        if (calls == 45) {
            asked = editor.DiscardQuestion();
            PushKey(SDLK_ESCAPE);
        }
        if (calls == 55) {
            keptEditing = !editor.DiscardQuestion() && !editor.Done();
            editor.PressClose();
            editor.AnswerDiscard(true);
        }
        // A last try to end a dialog that is still open; reaching it fails the check on calls
        // below.
        if (calls == 200) editor.AnswerDiscard(true);
    });
    EXPECT_TRUE(editor.Done());
    EXPECT_LT(calls, 200);
    EXPECT_EQ(editor.Text().LineText(30), "Q");
    EXPECT_EQ(editor.Text().LineText(31), "!V130=30");
    // EditedLine counts from 1, LineText from 0: after the break the caret is on index 31.
    EXPECT_EQ(editor.EditedLine(), 32);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(keptEditing);
    // Nothing was saved.
    EXPECT_FALSE(std::filesystem::exists(edit_history::BackupPath(folder_ / "main.S", 1)));
}

}  // namespace
}  // namespace varnok

#endif
