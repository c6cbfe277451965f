#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Surface.hpp"
#include "devtools/DebugScripts.hpp"
#include "devtools/DebugSettings.hpp"
#include "devtools/EditHistory.hpp"
#include "devtools/EditLogDialog.hpp"
#include "devtools/PictureBrowserPanel.hpp"
#include "devtools/ScenePlacement.hpp"
#include "devtools/SourceText.hpp"
#include "platform/DialogModel.hpp"

namespace varnok {

// What the script editor needs of the running game.
struct ScriptEditorHost {
    // The picture names the browser searches: the JPEG index's, then the
    // packed archives'.
    std::vector<std::string> pictureNames;
    PictureBrowserPanel::LoadPicture loadPicture;
    // Composes the scene of a background name and a sprite list into
    // `scene`, as the game would show it, without touching the game's own.
    std::function<void(std::string_view background, std::string_view spriteList, Surface& scene)>
        composeScene;
    bool spritesCarryMask = false;
    // Who signs the history lines, and when.
    std::string userName;
    std::function<edit_history::SaveTime()> now;
    // How files are written (atomic writes when empty).
    edit_history::WriteFile writeFile;
};

// Where the game stood when the editor opened.
struct ScriptEditorStart {
    std::int32_t interpreterOffset = 0;  // the start of the line being run
    std::string background;              // the scene's names (Shift-JIS)
    std::string spriteList;
};

// What the state dump shows of the editor, kept after it closes.
struct ScriptEditorStatus {
    bool open = false;
    std::string script;  // the source's name (without ".S")
    std::string file;    // its path
    int line = 0;        // the caret's line, 1-based
    bool modified = false;
    std::uint32_t categories = 0;
    int editedLine = 0;
    std::string lastSaveMessage;  // UTF-8
};

// The script editor: the plain-text source of the running script in a memo
// (shown and edited as UTF-8, kept as Shift-JIS on disk), with the
// categories of what was changed, the picture browser whose choice composes
// a background or sprite command to insert, a scene preview, saving with an
// entry in the source's edit history, its backups and the edit log, and a
// restart ten lines before the running line. It is modal: the game waits
// while it is open and does what `outcome` says afterwards.
class ScriptEditor final : public DialogModel {
  public:
    static constexpr int kPreviewWidth = 320, kPreviewHeight = 240;
    static constexpr int kSmallestFont = 8, kLargestFont = 36, kDefaultFont = 12;
    static constexpr int kLinesBack = 10;
    // The running line is shown as the fifth line of the memo.
    static constexpr int kLinesAboveRunning = 4;

    ScriptEditor(DebugScripts& scripts, DebugSettings& settings, ScriptEditorHost host,
                 const ScriptEditorStart& start);

    std::string_view Title() const override;
    // As large as the window with the developer panel holds at its scale.
    int ClientWidth() const override { return 800; }
    int ClientHeight() const override { return 556; }
    bool Done() const override { return done_; }
    // Return (without a view to take it) closes, as "閉じる" does.
    void Accept() override { PressClose(); }
    // Escape, the title bar: answers the question or the edit-log dialog
    // shown with "no", else as "閉じる".
    void Cancel() override;

    // The source.
    bool HasSource() const { return hasSource_; }
    const std::string& SourceName() const { return sourceName_; }
    const std::filesystem::path& SourcePath() const { return sourcePath_; }
    // Whether the source is the running script's, whose lines the
    // interpreter's position can be found in.
    bool ShowsRunningScript() const { return showsRunning_; }
    // The 0-based memo line the interpreter stands on, or nullopt.
    std::optional<int> RunningLine() const { return runningLine_; }
    // The memo line to show first, so that the running line is the fifth.
    int FirstShownLine() const;

    // The memo.
    const SourceText& Text() const { return text_; }
    // Changes whenever the editor itself changed the text (an insertion),
    // so that the view takes the text again.
    int TextRevision() const { return textRevision_; }
    // The memo was typed into: its new text and where the caret stands.
    void Typed(std::string utf8Text, std::size_t caretOffset);
    void MoveCaret(std::size_t caretOffset);
    std::size_t CaretOffset() const { return caret_; }
    int CaretLine() const { return text_.LineOfOffset(caret_); }
    bool Modified() const { return modified_; }
    std::uint32_t Categories() const { return categories_; }
    int EditedLine() const { return editedLine_; }

    // The status line: what the last action found (UTF-8).
    const std::string& Message() const { return message_; }
    bool MessageIsProblem() const { return messageIsProblem_; }

    // The folder box and the font size.
    std::string folder;
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);

    // The picture browser, the placement fields and the preview.
    PictureBrowserPanel browser;
    ScenePlacement placement;
    // A press on the browser image (1 left, 2 right) and its release.
    void PressPicture(int button, int x, int y);
    void ReleasePicture(int button);
    void ChoosePlacement(Placement placement);
    void RenderPreview();
    const Surface& Preview() const { return preview_; }
    int PreviewRevision() const { return previewRevision_; }
    // "埋め込み": the command box's text goes into the memo.
    void Insert();

    // "保存": opens the edit-log dialog when the memo was changed.
    void PressSave();
    EditLogDialog* EditLog() { return editLog_.get(); }
    const EditLogDialog* EditLog() const { return editLog_.get(); }
    // The edit-log dialog's "保存" (true) or "キャンセル".
    void AnswerEditLog(bool save);
    // "10行前からスタート".
    void PressTenLinesBack();
    // "閉じる".
    void PressClose();
    // Closing with changes that were not saved asks first.
    bool DiscardQuestion() const { return pendingClose_.has_value(); }
    void AnswerDiscard(bool discard);

    // What the game does once the editor has closed.
    enum class Outcome : std::uint8_t { None, Closed, Saved, Restart };
    Outcome outcome = Outcome::None;
    // Restart: where the interpreter goes on.
    std::int32_t restartOffset = 0;
    // Saved: the script to run again, and the line to run it from.
    std::string savedScript;
    std::filesystem::path savedPath;
    int savedLine = 0;  // 1-based
    // The folder box was changed: the catalogue must be scanned again.
    bool FolderChanged() const { return folderChanged_; }

    ScriptEditorStatus Status() const;

  private:
    void OpenSource();
    std::optional<std::vector<std::string>> ShiftJisLines();
    void Finish(Outcome how);
    void Say(std::string text, bool problem);
    std::optional<int> LastPictureCommand(bool background) const;

    DebugScripts& scripts_;
    DebugSettings& settings_;
    ScriptEditorHost host_;
    ScriptEditorStart start_;

    bool hasSource_ = false;
    std::string sourceName_;
    std::filesystem::path sourcePath_;
    bool showsRunning_ = false;
    std::optional<int> runningLine_;

    SourceText text_;
    int textRevision_ = 0;
    std::size_t caret_ = 0;
    bool modified_ = false;
    std::uint32_t categories_ = 0;
    int editedLine_ = 0;
    int fontSize_ = kDefaultFont;
    std::string openedFolder_;
    bool folderChanged_ = false;

    std::string message_;
    bool messageIsProblem_ = false;
    std::string lastSaveMessage_;

    Surface scene_{800, 600};
    Surface preview_{kPreviewWidth, kPreviewHeight};
    int previewRevision_ = 0;

    std::unique_ptr<EditLogDialog> editLog_;
    std::vector<std::string> linesToSave_;
    std::optional<Outcome> pendingClose_;
    bool done_ = false;
};

}  // namespace varnok
