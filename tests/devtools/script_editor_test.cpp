/*
 * Runs the script editor without a window, from opening the running script's source to writing it
 * back as Shift-JIS with a history block, a backup and a log line. Write must come before Open,
 * because noting the loaded script fills the line offsets from which Open takes the start
 * position. Saving has two steps: PressSave raises the edit log dialog and AnswerEditLog carries
 * the save out or drops it. Leaving with unsaved changes waits for an answer too. Editors opened
 * in turn share the catalogue, the settings and the folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "devtools/EditHistory.hpp"
#include "devtools/ScriptEditor.hpp"
#include "resources/SettingsStore.hpp"
#include "support/FileText.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace eh = edit_history;

// Literals here are UTF-8 while the sources on disk are Shift-JIS. Calling value() stops the test
// at a literal that has no such form.
std::string Sjis(std::string_view utf8) {
    return sjis::FromUtf8(utf8).value();
}

std::string ReadText(const std::filesystem::path& file) {
    return test::ReadText(file, "(missing)");
}

// The lines of a script buffer made of `lines`, each ended by a NUL.
std::string ScriptBuffer(const std::vector<std::string>& lines) {
    // The NUL is added as a char, since appending the literal "\0" would add nothing. The last
    // line gets one too, so the buffer holds as many NULs as lines.
    std::string text;
    for (const std::string& line : lines)
        text += line + '\0';
    return text;
}

// A catalogue of one source "main.S" (beside "_config.S"), noted as the
// running script, and an editor opened on it at `runningLine`.
class ScriptEditorModel : public ::testing::Test {
  protected:
    void Write(const std::vector<std::string>& sjisLines) {
        lines = sjisLines;
        ASSERT_EQ(WriteFileAtomically(Source(), eh::JoinLines(sjisLines)), "");
        ASSERT_EQ(WriteFileAtomically(folder / "_config.S", std::string_view("END\r\n")), "");
        scripts.folder = folder.Path().string();
        // Names and paths run in parallel: the same index in both means the same source.
        scripts.names = {"_config", "main"};
        scripts.paths = {(folder / "_config.S").string(), Source().string()};
        scripts.scanned = true;
        // Comes after the names are filled in, because the running script is looked up among them.
        // It also works out the line offsets that Open needs.
        NoteLoadedScript(scripts, "main", ScriptBuffer(sjisLines));
    }

    std::filesystem::path Source() const { return folder / "main.S"; }

    // Fills in only what a test left unset: a fixed clock and user name, so that history lines can
    // be compared whole. The new editor is built before the old one is destroyed, and any
    // reference returned by an earlier Open is invalid afterwards.
    ScriptEditor& Open(int runningLine, ScriptEditorHost host = {}) {
        if (!host.now) host.now = [] { return eh::SaveTime{2026, 3, 4, 5, 6, 7}; };
        if (host.userName.empty()) host.userName = "dev";
        ScriptEditorStart start;
        // The editor is told a position in the loaded buffer, not a line, just as the interpreter
        // would report it. A running line outside the script makes at() throw.
        start.interpreterOffset = scripts.lineOffsets.at(static_cast<std::size_t>(runningLine));
        editor = std::make_unique<ScriptEditor>(scripts, settings, std::move(host), start);
        return *editor;
    }

    // Types `utf8Line` over line `line` (0-based) with the caret at its end.
    void TypeOver(int line, std::string_view utf8Line) {
        // Works on a copy and hands over the whole new text, so the editor has to find out for
        // itself which line changed. The caret is counted in UTF-8 bytes, not characters.
        SourceText text = editor->Text();
        text.ReplaceLine(line, utf8Line);
        const std::size_t caret = text.OffsetOfLine(line) + utf8Line.size();
        editor->Typed(text.Utf8(), caret);
    }

    // The note is given in Shift-JIS, as it goes into the history line unchanged. PressSave may
    // refuse and leave no dialog, hence the check before using it.
    void SaveWithNote(std::string_view note) {
        editor->PressSave();
        ASSERT_NE(editor->EditLog(), nullptr);
        editor->EditLog()->SetNote(note);
        editor->AnswerEditLog(true);
    }

    // The order of the members matters: the store is built on the diagnostics and the settings on
    // the store. The editor comes last so that it is destroyed before the things it was given.
    test::TempFolder folder;
    CollectingDiagnostics diagnostics;
    MemorySettingsStore store{diagnostics};
    DebugSettings settings{store, "Software\\Test\\Debug", "test"};
    DebugScripts scripts;
    std::vector<std::string> lines;
    std::unique_ptr<ScriptEditor> editor;
};

// Every line is different, so a moved or replaced line shows up in a comparison. The line at index
// 3, for example, is "!V104=4".
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("!V" + std::to_string(100 + i) + "=" + std::to_string(i));
    return lines;
}

TEST_F(ScriptEditorModel, OpensTheRunningScriptWithItsLineFifthShown) {
    std::vector<std::string> source = Numbered(30);
    source[20] = Sjis("「灯台の灯りが見える」");
    Write(source);
    ScriptEditor& e = Open(20);
    ASSERT_TRUE(e.HasSource());
    EXPECT_EQ(e.SourceName(), "main");
    EXPECT_TRUE(e.ShowsRunningScript());
    EXPECT_EQ(e.RunningLine(), 20);
    EXPECT_EQ(e.FirstShownLine(), 16);
    EXPECT_EQ(e.CaretLine(), 20);
    EXPECT_EQ(e.Text().LineText(20), "「灯台の灯りが見える」");
    // The catalogue keeps the lines as the bytes on disk, while the editor's text is their UTF-8
    // form.
    EXPECT_EQ(scripts.sourceLines, source);
    EXPECT_FALSE(e.Modified());
    EXPECT_EQ(e.Categories(), 0u);
    // Near the top the first line is shown first.
    EXPECT_EQ(Open(2).FirstShownLine(), 0);
}

TEST_F(ScriptEditorModel, WithoutTheRunningScriptsSourceTheFirstOneOpensAtTheTop) {
    Write(Numbered(5));
    // Replaces the note made by Write with a script that has no source in the catalogue. The
    // offsets now belong to that script, so the editor must not mark a running line in the source
    // it falls back to.
    NoteLoadedScript(scripts, "elsewhere", ScriptBuffer(Numbered(3)));
    ScriptEditor& e = Open(2);
    EXPECT_EQ(e.SourceName(), "_config");
    EXPECT_FALSE(e.ShowsRunningScript());
    EXPECT_FALSE(e.RunningLine());
    EXPECT_EQ(e.CaretLine(), 0);
    // The message gives the missing script's name in upper case.
    EXPECT_NE(e.Message().find("ELSEWHERE"), std::string::npos);
}

TEST_F(ScriptEditorModel, TypingMarksTheCaretLinesCategoryAndLine) {
    Write(Numbered(8));
    ScriptEditor& e = Open(0);
    const struct {
        int line;
        const char* typed;
        std::uint32_t category;
    } cases[] = {{1, "!v1=2", kEditVariable},   {2, "@spr b01", kEditPicture},
                 {3, "*gra bg1", kEditPicture}, {4, "@if v1=1", kEditBranch},
                 {5, "@wait 3", kEditCommand},  {6, "; a note", kEditOther},
                 {7, "{", kEditBranch},         {0, "こんにちは", kEditText}};
    std::uint32_t expected = 0;
    for (const auto& c : cases) {
        TypeOver(c.line, c.typed);
        // Categories add up over the whole session, since one history line has to cover all edits
        // since opening.
        expected |= c.category;
        // Edited lines are counted from 1, while the table and TypeOver count from 0.
        EXPECT_EQ(e.EditedLine(), c.line + 1) << c.typed;
        EXPECT_EQ(e.Categories(), expected) << c.typed;
    }
    // An emptied line changes neither.
    TypeOver(3, "");
    // Still the line of the last case. Had the emptied line counted, this would be 4.
    EXPECT_EQ(e.EditedLine(), 1);
    EXPECT_TRUE(e.Modified());
}

TEST_F(ScriptEditorModel, SavingWritesShiftJisWithTheHistoryBlockBackupAndLog) {
    Write(Numbered(6));
    // Kept to show that the backup is the old file byte for byte.
    const std::string before = ReadText(Source());
    ScriptEditor& e = Open(3);
    TypeOver(4, "灯りの約束");
    SaveWithNote(Sjis("誤字"));
    ASSERT_TRUE(e.Done());
    EXPECT_EQ(e.outcome, ScriptEditor::Outcome::Saved);
    EXPECT_EQ(e.savedScript, "main");
    EXPECT_EQ(e.savedLine, 5);
    const std::string history =
        ";2026/03/04 05:06:07 dev [" + Sjis("行") + ":5][" + Sjis("文章") + "] " + Sjis("誤字");
    std::vector<std::string> expected = Numbered(6);
    expected[4] = Sjis("灯りの約束");
    // The block goes after the last line of the script, so the lines above it keep their numbers
    // and savedLine stays right in the saved file.
    expected.emplace_back(eh::kBlockStart);
    expected.push_back(history);
    expected.emplace_back(eh::kBlockEnd);
    EXPECT_EQ(ReadText(Source()), eh::JoinLines(expected));
    EXPECT_EQ(ReadText(eh::BackupPath(Source(), 1)), before);
    // The log repeats the history line behind the script's name, padded to twelve characters.
    EXPECT_EQ(ReadText(folder / "_EDITLOG.TXT"), "main        : " + history + "\r\n");
    EXPECT_EQ(e.Status().lastSaveMessage, "Saved main.S");
    EXPECT_FALSE(e.Modified());
}

TEST_F(ScriptEditorModel, ASecondSaveReplacesTheBlockWithTheNewLineFirst) {
    Write(Numbered(3));
    Open(0);
    TypeOver(1, "!V1=5");
    SaveWithNote("");
    Open(0);
    // Three script lines and the three lines of the block: the history is part of the text shown
    // in the editor.
    EXPECT_EQ(editor->Text().LineCount(), 6);
    TypeOver(0, "@wait 1");
    editor->PressSave();
    ASSERT_NE(editor->EditLog(), nullptr);
    // The dialog offers the new line above the one saved before.
    ASSERT_EQ(editor->EditLog()->Lines().size(), 2u);
    EXPECT_NE(editor->EditLog()->Lines()[0].find("[" + Sjis("コマンド") + "]"), std::string::npos);
    // Ticking adds a category that typing did not. The tags keep their own order, so the picture
    // tag comes before the command tag although the command was there first.
    editor->EditLog()->SetTicked(0, true);
    EXPECT_NE(editor->EditLog()->NewLine().find("[" + Sjis("絵") + "][" + Sjis("コマンド") + "]"),
              std::string::npos);
    editor->AnswerEditLog(true);
    const auto saved = eh::SplitLines(ReadText(Source()));
    // Three script lines, two markers and two entries. A second block instead of a replaced one
    // would give more.
    ASSERT_EQ(saved.size(), 7u);
    EXPECT_EQ(saved[3], eh::kBlockStart);
    EXPECT_EQ(eh::ExistingHistory(saved).size(), 2u);
    EXPECT_EQ(eh::SplitLines(ReadText(folder / "_EDITLOG.TXT")).size(), 2u);
}

TEST_F(ScriptEditorModel, NothingIsSavedUntilTheMemoChangesAndCancelSavesNothing) {
    Write(Numbered(3));
    ScriptEditor& e = Open(0);
    // With no change there is nothing to describe, so the dialog does not open at all.
    e.PressSave();
    EXPECT_EQ(e.EditLog(), nullptr);
    TypeOver(0, "!V1=9");
    e.PressSave();
    ASSERT_NE(e.EditLog(), nullptr);
    // Only the dialog is closed: the editor stays open and neither the source nor the log is
    // written.
    e.AnswerEditLog(false);
    EXPECT_EQ(e.EditLog(), nullptr);
    EXPECT_FALSE(e.Done());
    EXPECT_EQ(ReadText(Source()), eh::JoinLines(Numbered(3)));
    EXPECT_FALSE(std::filesystem::exists(folder / "_EDITLOG.TXT"));
}

TEST_F(ScriptEditorModel, AFailedWriteKeepsTheOldFileAndBackupsAndSaysSo) {
    Write(Numbered(3));
    // A backup made beforehand shows whether a failed save moves the backups on.
    ASSERT_EQ(WriteFileAtomically(eh::BackupPath(Source(), 1), std::string_view("old\r\n")), "");
    const std::string before = ReadText(Source());
    ScriptEditorHost host;
    // Fails for every file. The fixture's own Write does not go through the host, so the sources
    // are still set up normally.
    host.writeFile = [](const std::filesystem::path&, std::string_view) {
        return std::string("No space left on device");
    };
    ScriptEditor& e = Open(0, std::move(host));
    TypeOver(1, "!V1=9");
    SaveWithNote("");
    EXPECT_FALSE(e.Done());
    // The change must still count as unsaved, or closing the editor would drop it without asking.
    EXPECT_TRUE(e.Modified());
    EXPECT_TRUE(e.MessageIsProblem());
    EXPECT_NE(e.Message().find("not saved: No space left on device"), std::string::npos);
    EXPECT_EQ(e.Status().lastSaveMessage, e.Message());
    EXPECT_EQ(ReadText(Source()), before);
    EXPECT_EQ(ReadText(eh::BackupPath(Source(), 1)), "old\r\n");
    // Had the old backup been moved on, it would now be here under number 2.
    EXPECT_FALSE(std::filesystem::exists(eh::BackupPath(Source(), 2)));
    EXPECT_FALSE(std::filesystem::exists(folder / "_EDITLOG.TXT"));
    // The memo keeps the change for another try.
    EXPECT_EQ(e.Text().LineText(1), "!V1=9");
}

TEST_F(ScriptEditorModel, TextWithoutAShiftJisFormIsRefusedNamingWhere) {
    Write(Numbered(3));
    ScriptEditor& e = Open(0);
    TypeOver(2, "caf\xC3\xA9 ok");  // "café": é has no Shift-JIS form
    e.PressSave();
    // The text is checked before the dialog opens, so nobody writes a note for a save that cannot
    // happen.
    EXPECT_EQ(e.EditLog(), nullptr);
    EXPECT_TRUE(e.MessageIsProblem());
    EXPECT_NE(e.Message().find("line 3, column 4: \"\xC3\xA9\" (U+00E9) has no Shift-JIS form"),
              std::string::npos)
        << e.Message();
    EXPECT_EQ(ReadText(Source()), eh::JoinLines(Numbered(3)));
    EXPECT_FALSE(std::filesystem::exists(eh::BackupPath(Source(), 1)));
}

TEST_F(ScriptEditorModel, UnchangedLinesKeepBytesThatHaveNoUtf8Form) {
    std::vector<std::string> source = Numbered(3);
    // A lead byte followed by a byte no character has, and the NEC and IBM
    // codes of the same roman numeral.
    source[1] = "x\x81\x20y";
    // Both codes become the same UTF-8 character, so encoding the text again could give back only
    // one of them. The saved file can match only if unchanged lines are written from their
    // original bytes.
    source[2] = "\x87\x54\xfa\x4a";
    Write(source);
    ScriptEditor& e = Open(0);
    // A damaged line is reported on opening, but it does not stop other lines from being edited
    // and saved.
    EXPECT_TRUE(e.MessageIsProblem());
    EXPECT_NE(e.Message().find("Line 2"), std::string::npos);
    TypeOver(0, "!V1=2");
    SaveWithNote("");
    ASSERT_TRUE(e.Done());
    const auto saved = eh::SplitLines(ReadText(Source()));
    EXPECT_EQ(saved[1], source[1]);
    EXPECT_EQ(saved[2], source[2]);

    // Edited, the damaged line can no longer be written as it was.
    Open(0);
    // The shown text holds U+FFFD where the bytes could not be read. With "z" added the line no
    // longer equals its original, so it has to be encoded, and U+FFFD has no Shift-JIS form.
    TypeOver(1, editor->Text().LineText(1) + "z");
    editor->PressSave();
    EXPECT_EQ(editor->EditLog(), nullptr);
    EXPECT_NE(editor->Message().find("U+FFFD"), std::string::npos);
}

TEST_F(ScriptEditorModel, TenLinesBackStopsAtTheFirstLine) {
    Write(Numbered(30));
    const struct {
        int running;
        int restartLine;
    } cases[] = {{25, 15}, {10, 0}, {4, 0}, {0, 0}};
    for (const auto& c : cases) {
        ScriptEditor& e = Open(c.running);
        e.PressTenLinesBack();
        ASSERT_TRUE(e.Done());
        EXPECT_EQ(e.outcome, ScriptEditor::Outcome::Restart);
        EXPECT_EQ(e.restartOffset, scripts.lineOffsets[static_cast<std::size_t>(c.restartLine)])
            << c.running;
    }
}

TEST_F(ScriptEditorModel, ClosingWithUnsavedChangesAsksFirst) {
    Write(Numbered(12));
    ScriptEditor& e = Open(11);
    TypeOver(0, "!V1=2");
    // With unsaved changes the button only raises the question. The restart waits for the answer.
    e.PressTenLinesBack();
    ASSERT_TRUE(e.DiscardQuestion());
    // "Keep editing" also drops the waiting restart, so it has to be asked for again further down.
    e.AnswerDiscard(false);
    EXPECT_FALSE(e.Done());
    e.Cancel();  // Escape, as the title bar's close
    ASSERT_TRUE(e.DiscardQuestion());
    e.Cancel();  // Escape again answers the question with "keep editing"
    EXPECT_FALSE(e.DiscardQuestion());
    EXPECT_FALSE(e.Done());
    e.PressTenLinesBack();
    e.AnswerDiscard(true);
    ASSERT_TRUE(e.Done());
    EXPECT_EQ(e.outcome, ScriptEditor::Outcome::Restart);
    EXPECT_EQ(e.restartOffset, scripts.lineOffsets[1]);
    EXPECT_EQ(ReadText(Source()), eh::JoinLines(Numbered(12)));
}

TEST_F(ScriptEditorModel, InsertingPutsTheCommandBeforeTheCaretsLine) {
    Write(Numbered(6));
    ScriptEditor& e = Open(3);
    // Set directly, so the test does not depend on how a placement builds its command.
    e.placement.command = "@bg BG_SEA";
    e.Insert();
    EXPECT_EQ(e.Text().LineText(3), "@bg BG_SEA");
    EXPECT_EQ(e.Text().LineText(4), "!V104=4");
    // The inserted line counts as edited, and its category is taken from the command as if it had
    // been typed.
    EXPECT_EQ(e.EditedLine(), 4);
    EXPECT_EQ(e.Categories(), static_cast<std::uint32_t>(kEditPicture));
    EXPECT_TRUE(e.Modified());
    EXPECT_EQ(e.TextRevision(), 1);
    EXPECT_EQ(e.CaretLine(), 3);
}

TEST_F(ScriptEditorModel, InsertingPastTheLastLineReplacesTheLastCommandOfItsKind) {
    std::vector<std::string> source = Numbered(8);
    source[1] = "@bg OLD1";
    source[2] = "@spr B01";
    source[4] = "*gra OLD2";
    source[7] = "@bg AFTER";  // below the running line
    Write(source);
    ScriptEditor& e = Open(5);
    e.MoveCaret(e.Text().Utf8().size());  // the empty place after the last line
    e.placement.FillFromScene("OLD2", "");
    e.placement.Choose(Placement::Background);
    e.placement.Take("NEW");
    EXPECT_EQ(e.placement.command, "@bg NEW");
    e.Insert();
    // @bg and *gra count as the same kind, so the whole line is replaced and the command word
    // changes with it.
    EXPECT_EQ(e.Text().LineText(4), "@bg NEW");
    EXPECT_EQ(e.Text().LineText(7), "@bg AFTER");
    // A replacement adds no line, unlike an insertion before the caret's line.
    EXPECT_EQ(e.Text().LineCount(), 8);
    EXPECT_EQ(e.EditedLine(), 5);
    // The caret has to be past the last line again, as that position selects replacing over
    // inserting.
    e.MoveCaret(e.Text().Utf8().size());
    e.placement.Choose(Placement::One);
    e.placement.Take("B09");
    e.Insert();
    // The search passes over the background command at index 4, which is of another kind, and
    // reaches the sprite command at index 2.
    EXPECT_EQ(e.Text().LineText(2), "@spr B09");
}

TEST_F(ScriptEditorModel, ClosingKeepsFiltersFontSizeAndAChangedFolder) {
    Write(Numbered(2));
    auto key = store.Open(settings.KeyPath());
    key->WriteString("DBG", "DBG_FILTER00", "a,ST,,,,,,,,,0,0,0");
    key->WriteString("DBG", "DBG_FILTER01", "b,BG,,,,,,,,,1,0,0");
    // Number 02 is missing, and reading stops at the first gap, so this filter is not loaded.
    key->WriteString("DBG", "DBG_FILTER03", "unreached,x,,,,,,,,,0,0,0");
    key->WriteInteger("DBG", "EDIT_FONTSIZE", 99);
    key->Close();
    key.reset();
    ScriptEditor& e = Open(0);
    ASSERT_EQ(e.browser.Filters().size(), 2u);
    // The stored 99 is brought down to the largest size allowed.
    EXPECT_EQ(e.FontSize(), ScriptEditor::kLargestFont);
    e.browser.SelectFilter(0);
    // Deletes the selected filter, which is "a".
    e.browser.DeleteFilter();
    e.SetFontSize(14);
    e.folder = (folder / "elsewhere").string();
    e.PressClose();
    ASSERT_TRUE(e.Done());
    EXPECT_TRUE(e.FolderChanged());
    auto stored = store.Open(settings.KeyPath());
    // The filters left are numbered from 00 again, so "b" moves up. Its old entry at 01 has to be
    // emptied, or the next editor would load "b" twice.
    EXPECT_EQ(stored->ReadString("DBG", "DBG_FILTER00", ""), "b,BG,,,,,,,,,1,0,0");
    EXPECT_EQ(stored->ReadString("DBG", "DBG_FILTER01", ""), "");
    EXPECT_EQ(stored->ReadInteger("DBG", "EDIT_FONTSIZE", 0), 14);
    EXPECT_EQ(stored->ReadString("DBG", "DBG_SCRIPT_PATH", ""), (folder / "elsewhere").string());
    // The catalogue takes the new folder as well, so it agrees with the stored setting.
    EXPECT_EQ(scripts.folder, (folder / "elsewhere").string());
}

TEST_F(ScriptEditorModel, TheBrowserFillsThePlacementAndThePreview) {
    Write(Numbered(2));
    ScriptEditorHost host;
    host.pictureNames = {"BG_SEA", "B01", "B02"};
    host.loadPicture = [](std::string_view name, Surface& target) {
        target.Resize(80, 60);
        // The first byte tells later checks what the preview shows: 200 for the background, 10 for
        // a sprite and 1 for a composed scene.
        target.Fill(name == "BG_SEA" ? 200 : 10, 20, 30);
        return true;
    };
    std::vector<std::pair<std::string, std::string>> composed;
    host.composeScene = [&composed](std::string_view bg, std::string_view sprites, Surface& out) {
        composed.emplace_back(bg, sprites);
        out.Resize(800, 600);
        out.Fill(1, 2, 3);
    };
    // Set up by hand because Open passes no scene. The two sprites fill the group of two, with
    // Left chosen at first.
    ScriptEditorStart start;
    start.background = "BG_OLD";
    start.spriteList = "B05,B06";
    editor = std::make_unique<ScriptEditor>(scripts, settings, std::move(host), start);
    ScriptEditor& e = *editor;
    EXPECT_EQ(e.placement.Chosen(), Placement::Left);
    EXPECT_EQ(e.placement.Field(Placement::Right), "B06");
    // Opening composes the preview once, before any picture is picked.
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0], (std::pair<std::string, std::string>{"BG_OLD", "B05,B06"}));
    EXPECT_EQ(e.Preview().Row(0)[0], 1);

    e.browser.matchWords[0] = "b0";
    e.browser.ChooseMatchWord(0);
    e.browser.DrawAll();
    ASSERT_EQ(e.browser.Names(), (std::vector<std::string>{"B01", "B02"}));
    // The second of two names sits in the second of five columns.
    e.ChoosePlacement(Placement::Right);
    // x = 197 lies in the second cell, so B02 is taken. It replaces only the right slot, and B05
    // stays on the left.
    e.PressPicture(1, 192 + 5, 5);
    EXPECT_EQ(e.placement.command, "@spr B05,B02");
    EXPECT_EQ(composed.back(), (std::pair<std::string, std::string>{"BG_OLD", "B05,B02"}));
    // The right button shows the picture alone until it is released.
    e.PressPicture(2, 5, 5);
    // The picture has only 60 rows, so a hit in row 100 means that it was enlarged for the
    // preview.
    EXPECT_EQ(e.Preview().Row(100)[0], 10);
    e.ReleasePicture(2);
    EXPECT_EQ(e.Preview().Row(100)[0], 1);
    // A press past the names does nothing.
    e.PressPicture(1, 192 * 3, 5);
    EXPECT_EQ(e.placement.command, "@spr B05,B02");
}

TEST(ScriptEditorCatalogue, NoSourcesOpensAnEmptyEditorThatSavesNothing) {
    CollectingDiagnostics diagnostics;
    MemorySettingsStore store{diagnostics};
    DebugSettings settings{store, "Software\\Test\\Debug", "test"};
    DebugScripts scripts;
    // Marks the scan as done, so the editor starts from a list that is known to be empty.
    scripts.scanned = true;
    ScriptEditor editor(scripts, settings, {}, {});
    EXPECT_FALSE(editor.HasSource());
    EXPECT_TRUE(editor.MessageIsProblem());
    // Without a source the typed text is ignored: Modified stays false, and so the close below
    // needs no answer.
    editor.Typed("x\n", 1);
    editor.placement.command = "@bg X";
    editor.Insert();
    editor.PressSave();
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.EditLog(), nullptr);
    editor.PressClose();
    EXPECT_TRUE(editor.Done());
}

TEST(ScriptEditorCatalogue, LineOffsetsCoverEveryLineOfALongScript) {
    DebugScripts scripts;
    scripts.names = {"a", "MAIN"};
    std::string text;
    for (int i = 0; i < 7000; ++i)
        text += "x" + std::string(1, '\0');
    NoteLoadedScript(scripts, "main", text);
    // "main" finds "MAIN" at index 1, so names are compared without regard to case.
    EXPECT_EQ(scripts.current, 1);
    EXPECT_TRUE(scripts.currentIsRunning);
    ASSERT_EQ(scripts.lineOffsets.size(), 7000u);
    EXPECT_EQ(scripts.lineOffsets[6500], 13000);
    EXPECT_EQ(LineAtOffset(scripts, 13000), 6500);
    EXPECT_EQ(LineAtOffset(scripts, 13001), 6500);
    EXPECT_EQ(LineAtOffset(scripts, 999999), 6999);
    NoteLoadedScript(scripts, "other", text);
    EXPECT_FALSE(scripts.currentIsRunning);
    // An unknown script leaves index 0, which is also a valid answer. Only currentIsRunning tells
    // whether current is really the running script.
    EXPECT_EQ(scripts.current, 0);
}

}  // namespace
}  // namespace varnok
