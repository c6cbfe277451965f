/*
 * Drives one editing session on a script source, from opening it to the outcome the game acts on.
 * The constructor loads the catalogue's current source, or the first one, into a UTF-8 memo;
 * typing and inserted picture commands then change the text, the caret and the categories of the
 * edit. Saving takes two steps: PressSave converts the text and opens the edit-log dialog,
 * AnswerEditLog writes the files. Closing or restarting with unsaved changes waits for
 * AnswerDiscard, and both end in Finish. The scripts and settings are held by reference and must
 * outlive the editor.
 */
#include "devtools/ScriptEditor.hpp"

#include <algorithm>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "devtools/ScriptEditorTexts.hpp"

namespace varnok {

namespace texts = script_editor_texts;

namespace {

constexpr std::uint8_t kPreviewGrey = 128;

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal: "B"
    // does not start with "BG".
    return text.substr(0, prefix.size()) == prefix;
}

// Whether an upper-cased line is a command that shows a background (bg, gra,
// grb) or sprites (spr).
bool IsPictureCommand(std::string_view line, bool background) {
    if (line.empty() || (line.front() != '@' && line.front() != '*')) return false;
    const std::string_view word = line.substr(1);
    if (background) return StartsWith(word, "BG") || StartsWith(word, "GR");
    return StartsWith(word, "SPR");
}

}  // namespace

// `browser` is declared before `host_`, so it is built from `host` while that is still intact;
// moving `browser` below `host_` in the class would hand it a moved-from host.
ScriptEditor::ScriptEditor(DebugScripts& scripts, DebugSettings& settings, ScriptEditorHost host,
                           const ScriptEditorStart& start)
    : browser(host.pictureNames, host.loadPicture, host.spritesCarryMask),
      scripts_(scripts),
      settings_(settings),
      host_(std::move(host)),
      start_(start) {
    browser.SetFilters(settings_.ReadFilters());
    folder = scripts_.folder;
    // Finish compares against this copy to tell whether the folder box was changed.
    openedFolder_ = folder;
    SetFontSize(settings_.ReadEditFontSize(kDefaultFont));
    OpenSource();
    placement.FillFromScene(start_.background, start_.spriteList);
    RenderPreview();
    categories_ = 0;
}

std::string_view ScriptEditor::Title() const {
    return texts::kEditorCaption;
}

// Both early returns leave hasSource_ false, which turns Typed, Insert and PressSave into no-ops
// while the rest of the dialog still works.
void ScriptEditor::OpenSource() {
    if (scripts_.names.empty()) {
        Say("No script sources (.S) were found in the debug script folder; choose another "
            "folder in the folder box and close the editor to scan it.",
            true);
        return;
    }
    // A `current` that is negative or past the catalogue falls back to the first source.
    const std::size_t index =
        scripts_.current >= 0 && static_cast<std::size_t>(scripts_.current) < scripts_.names.size()
            ? static_cast<std::size_t>(scripts_.current)
            : 0;
    sourceName_ = scripts_.names[index];
    sourcePath_ = scripts_.paths[index];
    const auto bytes = ReadWholeFile(sourcePath_);
    if (!bytes) {
        Say(sourcePath_.string() + ": cannot be read; nothing to edit.", true);
        return;
    }
    scripts_.sourceLines =
        edit_history::SplitLines({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    text_ = SourceText(scripts_.sourceLines);
    hasSource_ = true;
    // The index is compared again because of that fallback: with `current` at -1 the index is 0,
    // the two differ, and the source shown does not count as the running one.
    showsRunning_ =
        scripts_.currentIsRunning && index == static_cast<std::size_t>(scripts_.current);
    if (showsRunning_) {
        runningLine_ = std::min(LineAtOffset(scripts_, start_.interpreterOffset),
                                std::max(text_.LineCount() - 1, 0));
        caret_ = text_.OffsetOfLine(*runningLine_);
    } else if (!scripts_.runningScript.empty()) {
        Say("The running script " + sjis::ToUtf8(scripts_.runningScript) +
                " has no source among the catalogued ones; showing " + sourceName_ + ".S.",
            false);
    }
    // This comes last because Say keeps a single message: a damaged line matters more than the
    // note about the running script and replaces it. The first such line is named, 1-based.
    if (const auto& damaged = text_.LinesWithoutUtf8Form(); !damaged.empty())
        Say("Line " + std::to_string(damaged.front()) +
                " holds bytes that are not Shift-JIS; it is kept as it is unless it is edited.",
            true);
}

int ScriptEditor::FirstShownLine() const {
    return runningLine_ ? std::max(*runningLine_ - kLinesAboveRunning, 0) : 0;
}

void ScriptEditor::Typed(std::string utf8Text, std::size_t caretOffset) {
    if (!hasSource_) return;
    text_.SetUtf8(std::move(utf8Text));
    // The limit is the new text's size, so the text has to be set first.
    caret_ = std::min(caretOffset, text_.Utf8().size());
    modified_ = true;
    const int line = CaretLine();
    // Only the line's first characters decide, and they are ASCII whenever
    // they name anything but text, so the UTF-8 form serves as well.
    const std::uint32_t category = edit_history::CategoryOfLine(text_.LineText(line));
    // The text still counts as modified, but a line without a category leaves the last edited line
    // and the collected categories alone.
    if (category == 0) return;
    editedLine_ = line + 1;
    categories_ |= category;
}

void ScriptEditor::MoveCaret(std::size_t caretOffset) {
    caret_ = std::min(caretOffset, text_.Utf8().size());
}

void ScriptEditor::SetFontSize(int size) {
    fontSize_ = std::clamp(size, kSmallestFont, kLargestFont);
}

void ScriptEditor::PressPicture(int button, int x, int y) {
    const auto name = browser.NameAt(x, y);
    if (!name) return;
    if (button == 1) {
        placement.Take(*name);
        RenderPreview();
        return;
    }
    // The right button shows the picture alone until it is released.
    Surface picture;
    // A picture that cannot be loaded leaves the preview and its revision as they were.
    if (!host_.loadPicture || !host_.loadPicture(*name, picture)) return;
    preview_.Fill(kPreviewGrey, kPreviewGrey, kPreviewGrey);
    picture_browser::StretchInto(picture, {0, 0, picture.Width(), picture.Height()}, preview_,
                                 {0, 0, kPreviewWidth, kPreviewHeight});
    ++previewRevision_;
}

void ScriptEditor::ReleasePicture(int button) {
    // Composes the scene again over the picture that was shown alone.
    if (button == 2) RenderPreview();
}

void ScriptEditor::ChoosePlacement(Placement chosen) {
    placement.Choose(chosen);
}

// Without a composer the preview stays plain grey. The revision advances either way, as the
// surface was refilled.
void ScriptEditor::RenderPreview() {
    preview_.Fill(kPreviewGrey, kPreviewGrey, kPreviewGrey);
    if (host_.composeScene) {
        host_.composeScene(placement.Background(), placement.SpriteList(), scene_);
        picture_browser::StretchInto(scene_, {0, 0, scene_.Width(), scene_.Height()}, preview_,
                                     {0, 0, kPreviewWidth, kPreviewHeight});
    }
    ++previewRevision_;
}

std::optional<int> ScriptEditor::LastPictureCommand(bool background) const {
    // The search goes upwards from the running line, or from the last line when none is known. If
    // the text has become shorter than that, LineText returns empty lines, which match no command.
    const int last = runningLine_ ? *runningLine_ : text_.LineCount() - 1;
    for (int line = last; line >= 0; --line)
        if (IsPictureCommand(sjis::UpperCase(text_.LineText(line)), background)) return line;
    return std::nullopt;
}

void ScriptEditor::Insert() {
    if (!hasSource_ || placement.command.empty()) return;
    // The placement holds its command in Shift-JIS, while the memo is UTF-8.
    const std::string command = sjis::ToUtf8(placement.command);
    categories_ |= kEditPicture;
    int line = CaretLine();
    if (line < text_.LineCount()) {
        text_.InsertLineBefore(line, command);
    } else if (const auto found = LastPictureCommand(placement.Chosen() == Placement::Background)) {
        // The caret stands past the last line: the command replaces the
        // last one of its kind before the running line.
        line = *found;
        text_.ReplaceLine(line, command);
    } else {
        line = text_.LineCount();
        text_.InsertLineBefore(line, command);
    }
    editedLine_ = line + 1;
    // `line` now names the command's own line in each of the three cases, so the caret lands at
    // its start.
    caret_ = text_.OffsetOfLine(line);
    modified_ = true;
    // Typed does not advance this, since there the view already holds the text.
    ++textRevision_;
}

std::optional<std::vector<std::string>> ScriptEditor::ShiftJisLines() {
    SourceText::Refusal refusal;
    auto lines = text_.ToShiftJis(&refusal);
    if (!lines) {
        Say("Not saved: " + refusal.message + ". Change the character and save again.", true);
        // Copied after Say, which has just set message_; the status dump keeps it when later
        // messages replace the status line.
        lastSaveMessage_ = message_;
    }
    return lines;
}

void ScriptEditor::PressSave() {
    if (!hasSource_ || !modified_ || editLog_) return;
    // Converting before the dialog opens means a character without a Shift-JIS form is reported
    // before a history entry is asked for. The result waits in linesToSave_ for AnswerEditLog.
    auto lines = ShiftJisLines();
    if (!lines) return;
    linesToSave_ = std::move(*lines);
    const edit_history::SaveTime time = host_.now ? host_.now() : edit_history::SaveTime{};
    editLog_ = std::make_unique<EditLogDialog>(host_.userName, editedLine_, categories_,
                                               edit_history::ExistingHistory(linesToSave_), time);
}

void ScriptEditor::AnswerEditLog(bool save) {
    if (!editLog_) return;
    if (!save) {
        // Declining drops the dialog alone: the memo stays modified and can be saved later.
        editLog_.reset();
        return;
    }
    // The dialog may have been open for a while, so the entry gets the time of the answer, not
    // that of PressSave.
    editLog_->Restamp(host_.now ? host_.now() : edit_history::SaveTime{});
    const std::vector<std::string> lines =
        edit_history::WithHistoryBlock(linesToSave_, editLog_->Lines());
    // A folder newly typed into the box is not used here, because Finish copies it into scripts_
    // after the save.
    const std::filesystem::path logFolder = scripts_.folder.empty()
                                                ? sourcePath_.parent_path()
                                                : std::filesystem::path(scripts_.folder);
    edit_history::WriteFile write = host_.writeFile;
    if (!write)
        write = [](const std::filesystem::path& path, std::string_view text) {
            return WriteFileAtomically(path, text);
        };
    const edit_history::SaveResult result = edit_history::SaveSourceWith(
        sourcePath_, lines, logFolder, edit_history::LogLine(sourceName_, editLog_->NewLine()),
        write);
    // Released after the last use of its lines; from here on PressSave works again, which a failed
    // save needs.
    editLog_.reset();
    if (!result.sourceSaved) {
        // The memo keeps the changes, so that saving can be tried again.
        Say(result.problem, true);
        lastSaveMessage_ = message_;
        return;
    }
    scripts_.sourceLines = lines;
    text_ = SourceText(lines);
    modified_ = false;
    // A saved source can still come with a problem, which is then appended after "; but" and marks
    // the message as one.
    Say("Saved " + sourcePath_.filename().string() +
            (result.problem.empty() ? std::string() : "; but " + result.problem),
        !result.problem.empty());
    lastSaveMessage_ = message_;
    savedScript = sourceName_;
    savedPath = sourcePath_;
    savedLine = editedLine_ > 0 ? editedLine_ : (runningLine_ ? *runningLine_ + 1 : 1);
    Finish(Outcome::Saved);
}

void ScriptEditor::PressTenLinesBack() {
    if (scripts_.lineOffsets.empty()) {
        Say("No script is running, so there is no line to start from.", true);
        return;
    }
    // AnswerDiscard(true) clears modified_ and calls this method again, which then gets past this
    // point.
    if (modified_) {
        pendingClose_ = Outcome::Restart;
        return;
    }
    const int line = LineAtOffset(scripts_, start_.interpreterOffset);
    restartOffset = scripts_.lineOffsets[static_cast<std::size_t>(std::max(line - kLinesBack, 0))];
    Finish(Outcome::Restart);
}

// The innermost question is answered first, so one Escape closes the edit log or the discard
// question and leaves the editor open.
void ScriptEditor::Cancel() {
    if (editLog_)
        AnswerEditLog(false);
    else if (pendingClose_)
        AnswerDiscard(false);
    else
        PressClose();
}

void ScriptEditor::PressClose() {
    // The check of done_ keeps a second press from running Finish again.
    if (done_ || editLog_) return;
    if (modified_) {
        pendingClose_ = Outcome::Closed;
        return;
    }
    Finish(Outcome::Closed);
}

void ScriptEditor::AnswerDiscard(bool discard) {
    if (!pendingClose_) return;
    // Copied before the reset, which would otherwise lose which way out was asked for.
    const Outcome how = *pendingClose_;
    pendingClose_.reset();
    if (!discard) return;
    // Has to precede the restart: with modified_ still set, PressTenLinesBack would ask the same
    // question again.
    modified_ = false;
    if (how == Outcome::Restart)
        PressTenLinesBack();
    else
        Finish(how);
}

void ScriptEditor::Finish(Outcome how) {
    // Every way out keeps the filters, the folder and the font size.
    settings_.WriteFilters(browser.Filters());
    if (folder != openedFolder_) {
        folderChanged_ = true;
        scripts_.folder = folder;
        settings_.WriteScriptFolder(folder);
    }
    settings_.WriteEditFontSize(fontSize_);
    outcome = how;
    done_ = true;
}

void ScriptEditor::Say(std::string text, bool problem) {
    message_ = std::move(text);
    messageIsProblem_ = problem;
}

ScriptEditorStatus ScriptEditor::Status() const {
    ScriptEditorStatus status;
    status.open = !done_;
    status.script = sourceName_;
    status.file = sourcePath_.string();
    // 0 stands for no source, as real lines count from 1.
    status.line = hasSource_ ? CaretLine() + 1 : 0;
    status.modified = modified_;
    status.categories = categories_;
    status.editedLine = editedLine_;
    status.lastSaveMessage = lastSaveMessage_;
    return status;
}

}  // namespace varnok
