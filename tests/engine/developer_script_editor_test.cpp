/*
 * Drives the developer script editor against a running game and checks what its buttons do to the
 * source files, to the loaded scripts and to the place where the game runs. The fixture gives the
 * game an archive script and a folder with the same script as source, then runs it to a click
 * wait. A test operates the editor inside OpenEditor, whose callback runs while the dialog is
 * open, and afterwards looks at the engine, the panel and the files. The last test uses the script
 * loader without the editor.
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "devtools/EditHistory.hpp"
#include "devtools/ScriptEditor.hpp"
#include "support/FileText.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

namespace eh = edit_history;

// The running script: a pass counter, ten values, a line of text and a click
// wait on line 14 (0-based 13), then a second pass counter and wait.
const char* const kMain =
    ";main\n"
    "!V001=V001+1\n"
    "!V002=2\n!V003=3\n!V004=4\n!V005=5\n!V006=6\n!V007=7\n!V008=8\n!V009=9\n!V010=10\n"
    "!V011=11\n"
    "こんにちは\n"
    "\\\n"
    "!V020=V020+1\n"
    "\\\n";
constexpr int kWaitLine = 13;

// The source of a script: the same lines in Shift-JIS, CR LF.
std::string SourceOf(std::string_view utf8) {
    std::string text;
    for (const std::string& line : eh::SplitLines(utf8))
        text += sjis::FromUtf8(line).value() + "\r\n";
    return text;
}

std::string ReadText(const std::filesystem::path& file) {
    return test::ReadText(file, "(missing)");
}

// Types `utf8Line` over line `line` of the editor's memo.
void TypeOver(ScriptEditor& editor, int line, std::string_view utf8Line) {
    // The editor takes the whole text and a caret offset in UTF-8 bytes. The line is replaced
    // first, so that the offset, the end of the new line, is measured in the new text.
    SourceText text = editor.Text();
    text.ReplaceLine(line, utf8Line);
    editor.Typed(text.Utf8(), text.OffsetOfLine(line) + utf8Line.size());
}

// Each test begins at the same point: the folder scanned, nothing edited, and main waiting at
// kWaitLine with V001 at 1 after one pass.
class DeveloperScriptEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before Start, since the panel has to exist by the check right after it.
        game.engine().developerMode = true;
        game.Start();
        ASSERT_TRUE(game.engine().developer);
        WriteSource("_config.S", "END\n");
        WriteSource("main.S", kMain);
        panel().debugScripts.folder = sources.Path().string();
        game.engine().ScanScriptSources();
        game.RunFor(300);
        ASSERT_EQ(game.engine().state.pacing.waitKind, WaitKind::ClearPage);
    }

    void WriteSource(const std::string& file, std::string_view utf8) {
        ASSERT_EQ(WriteFileAtomically(sources / file, SourceOf(utf8)), "");
    }

    DeveloperPanel& panel() { return *game.engine().developer; }
    const std::vector<std::int32_t>& offsets() { return panel().debugScripts.lineOffsets; }

    // Opens the editor, as the panel's button does at the next tick; `act`
    // operates it.
    void OpenEditor(const std::function<void(ScriptEditor&)>& act) {
        // Counts the callback runs: without the check at the end, a dialog that never opened would
        // let the expectations in `act` pass unseen.
        int opened = 0;
        game.platform().dialogActor = [&](DialogModel& dialog) {
            auto* editor = dynamic_cast<ScriptEditor*>(&dialog);
            ASSERT_NE(editor, nullptr);
            ++opened;
            act(*editor);
        };
        game.engine().OpenScriptEditor();
        // The actor refers to `opened` and `act`, which are gone once this method returns.
        game.platform().dialogActor = nullptr;
        ASSERT_EQ(opened, 1);
    }

    // Declared before the game, so it is destroyed after it and the folder outlives the engine
    // that reads from it.
    test::TempFolder sources;
    test::TestGame game{{{"main", kMain}}};
};

TEST_F(DeveloperScriptEditor, OpensTheRunningScriptAtItsLineAndTheDumpShowsIt) {
    const std::int32_t running = game.engine().state.script.lineOffset;
    EXPECT_EQ(running, offsets()[kWaitLine]);
    OpenEditor([&](ScriptEditor& editor) {
        EXPECT_EQ(editor.SourceName(), "main");
        EXPECT_EQ(editor.RunningLine(), kWaitLine);
        EXPECT_EQ(editor.CaretLine(), kWaitLine);
        EXPECT_EQ(editor.Text().LineText(12), "こんにちは");
        TypeOver(editor, 2, "!V002=20");
        const std::string dump = StateDumpJson(game.engine());
        EXPECT_NE(dump.find("\"panels\": [\"panel\", \"scriptEditor\"]"), std::string::npos);
        EXPECT_NE(dump.find("\"scriptEditor\": {\"open\": true, \"script\": \"main\""),
                  std::string::npos)
            << dump;
        EXPECT_NE(dump.find("\"line\": 3, \"modified\": true, \"categories\": 4, "
                            "\"editedLine\": 3, \"lastSaveMessage\": \"\"}"),
                  std::string::npos)
            << dump;
        // The text has an unsaved edit, so closing waits for the answer about discarding it.
        editor.PressClose();
        editor.AnswerDiscard(true);
    });
    // Closing changes nothing in the game.
    EXPECT_EQ(game.engine().state.script.lineOffset, running);
    EXPECT_EQ(game.engine().state.pacing.waitKind, WaitKind::ClearPage);
    const std::string dump = StateDumpJson(game.engine());
    EXPECT_NE(dump.find("\"scriptEditor\": {\"open\": false"), std::string::npos) << dump;
    EXPECT_EQ(ReadText(sources / "main.S"), SourceOf(kMain));
}

TEST_F(DeveloperScriptEditor, ASavedScriptRunsFromItsSourceAtTheEditedLine) {
    OpenEditor([&](ScriptEditor& editor) {
        TypeOver(editor, 5, "!V005=50");
        // Saving takes two steps: the press brings up the edit log, and its answer completes the
        // save and ends the dialog.
        editor.PressSave();
        ASSERT_NE(editor.EditLog(), nullptr);
        editor.AnswerEditLog(true);
        EXPECT_TRUE(editor.Done());
    });
    // The source carries the history; the game went on from line 6 of it:
    // the value changed, the pass counter above it did not run again.
    const auto saved = eh::SplitLines(ReadText(sources / "main.S"));
    ASSERT_EQ(eh::ExistingHistory(saved).size(), 1u);
    EXPECT_NE(ReadText(sources / "_EDITLOG.TXT").find("main        : ;"), std::string::npos);
    EXPECT_EQ(game.engine().state.script.readOffset, offsets()[5]);
    game.RunFor(300);
    EXPECT_EQ(game.V(5), 50);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.engine().state.script.lineOffset, offsets()[kWaitLine]);
    EXPECT_NE(StateDumpJson(game.engine())
                  .find("\"lastSaveMessage\": \"Saved main.S; the game goes on from line 6\""),
              std::string::npos);

    // Whoever loads the script later gets the edited one.
    game.engine().state.variables.V(5) = 0;
    // V005 was just zeroed, so a 50 can come only from running the edited line again. This run
    // starts at the top, which takes the pass counter from 1 to 2.
    panel().selectedScript = "main";
    game.engine().RunSelectedScript();
    game.RunFor(300);
    EXPECT_EQ(game.V(5), 50);
    EXPECT_EQ(game.V(1), 2);
}

TEST_F(DeveloperScriptEditor, TenLinesBackRestartsThereWithTheWaitsAndPageCleared) {
    // Ten lines above the wait is 13 - 10 = 3, the line that sets V003. Zeroing the value first
    // shows that this line really runs again, while V001, two lines higher, stays at 1.
    game.engine().state.variables.V(3) = 0;
    OpenEditor([](ScriptEditor& editor) { editor.PressTenLinesBack(); });
    EXPECT_EQ(game.engine().state.script.readOffset, offsets()[kWaitLine - 10]);
    EXPECT_EQ(game.engine().state.pacing.waitKind, WaitKind::None);
    EXPECT_EQ(game.engine().state.page.row, 0);
    EXPECT_EQ(game.engine().state.page.column, 0);
    game.RunFor(300);
    EXPECT_EQ(game.V(3), 3);
    EXPECT_EQ(game.V(1), 1);
    EXPECT_EQ(game.engine().state.script.lineOffset, offsets()[kWaitLine]);
}

TEST_F(DeveloperScriptEditor, ASourceOfAnotherScriptIsUsedLaterAndTheGameStays) {
    WriteSource("side.S", "!V030=1\n");
    game.engine().ScanScriptSources();
    // The running script has no source now: the editor shows the first one.
    std::filesystem::remove(sources / "main.S");
    // The second scan is what makes the panel notice that main.S is gone.
    game.engine().ScanScriptSources();
    const std::int32_t running = game.engine().state.script.lineOffset;
    OpenEditor([](ScriptEditor& editor) {
        EXPECT_EQ(editor.SourceName(), "_config");
        EXPECT_FALSE(editor.RunningLine());
        TypeOver(editor, 0, "; edited");
        editor.PressSave();
        editor.AnswerEditLog(true);
    });
    EXPECT_EQ(game.engine().state.script.lineOffset, running);
    EXPECT_EQ(game.engine().state.pacing.waitKind, WaitKind::ClearPage);
    // Sources are kept under upper-case names, yet Read finds them by the lower-case one.
    EXPECT_EQ(game.engine().scripts.Sources().count("_CONFIG"), 1u);
    const auto bytes = game.engine().scripts.Read("_config");
    ASSERT_TRUE(bytes);
    // A loaded script ends each line with a zero byte: eight characters and the zero make nine.
    // The length is passed because the string would otherwise stop at the zero.
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 9), std::string("; edited\0", 9));
    EXPECT_NE(panel().ScriptEditorNow().lastSaveMessage.find("runs from its source from now on"),
              std::string::npos);
}

TEST_F(DeveloperScriptEditor, ASourceTooLargeToRunIsSavedButTheGameGoesOn) {
    const std::int32_t running = game.engine().state.script.lineOffset;
    OpenEditor([](ScriptEditor& editor) {
        // The semicolon makes this line alone one byte longer than the script buffer.
        TypeOver(editor, 0, ";" + std::string(kScriptBufferSize, 'x'));
        editor.PressSave();
        editor.AnswerEditLog(true);
    });
    EXPECT_GT(ReadText(sources / "main.S").size(), kScriptBufferSize);
    // The file was written, but the loader did not take it over, so the running script and its
    // position stay as they were.
    EXPECT_TRUE(game.engine().scripts.Sources().empty());
    EXPECT_EQ(game.engine().state.script.lineOffset, running);
    EXPECT_NE(panel().ScriptEditorNow().lastSaveMessage.find("larger than a script may be"),
              std::string::npos);
}

TEST_F(DeveloperScriptEditor, AChangedFolderIsScannedWhenTheEditorCloses) {
    test::TempFolder other;
    ASSERT_EQ(WriteFileAtomically(other / "_config.S", std::string_view("END\r\n")), "");
    ASSERT_EQ(WriteFileAtomically(other / "k_main.S", std::string_view("\r\n")), "");
    OpenEditor([&](ScriptEditor& editor) {
        editor.folder = other.Path().string();
        // Nothing was typed, so closing needs no answer about discarding.
        editor.PressClose();
    });
    // The new folder has k_main but no main, so the panel no longer shows the running script. The
    // path is also written to the settings.
    EXPECT_EQ(panel().debugScripts.names, (std::vector<std::string>{"_config", "k_main"}));
    EXPECT_FALSE(panel().debugScripts.currentIsRunning);
    auto key = game.settings.Open(panel().settings.KeyPath());
    EXPECT_EQ(key->ReadString("DBG", "DBG_SCRIPT_PATH", ""), other.Path().string());
}

TEST(DeveloperScriptSources, AnUnreadableSourceFallsBackToTheArchiveAndSaysSo) {
    test::TestGame game({{"main", "!V001=1\n"}});
    game.Start();
    ScriptLoader& loader = game.engine().scripts;
    // Registered as "Main" and read as "MAIN": the loader ignores case in names. The file does not
    // exist, so Read returns the archive's script and leaves a diagnostic.
    loader.UseSource("Main", game.folder / "missing.S");
    const auto bytes = loader.Read("MAIN");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("!V001=1\0", 8));
    EXPECT_TRUE(game.diagnostics.Contains("cannot read the edited source"));
    // CR LF, a bare LF and the end of the text each become a single zero byte.
    EXPECT_EQ(ScriptBytesFromSource("a\r\nb\nc"),
              (std::vector<std::uint8_t>{'a', 0, 'b', 0, 'c', 0}));
}

}  // namespace
}  // namespace varnok
