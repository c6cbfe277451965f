/*
 * Draws the script editor with Dear ImGui afresh each frame and passes what the user does on to
 * the model. The placement, search and filter fields are Shift-JIS in the model and UTF-8 in the
 * widgets, so the view keeps UTF-8 copies that must be re-read whenever the model changes a field
 * itself. Revision counters tell DrawClient when to upload a picture again and DrawMemo when to
 * rebuild the source widget. Caret moves and line breaks for the memo are queued in members and
 * carried out in MemoCallback. The two modal dialogs follow the model's state, and their answers
 * go back after the popup has been ended.
 */
#include "ui/views/ScriptEditorView.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "core/ShiftJis.hpp"
#include "devtools/ScriptEditor.hpp"
#include "devtools/ScriptEditorTexts.hpp"
#include "ui/views/TextEdits.hpp"

namespace varnok {

namespace texts = script_editor_texts;
namespace pb = picture_browser;

namespace {

std::string Utf8(std::string_view sjisText) {
    return sjis::ToUtf8(sjisText);
}

// ImGui shows the text before "##" but takes the widget's identity from the whole string, so two
// buttons with the same caption stay distinct as long as their ids differ.
std::string Label(std::string_view sjisCaption, std::string_view id) {
    return Utf8(sjisCaption) + "##" + std::string(id);
}

// An edit line over a Shift-JIS field: true when the typing changed it.
bool EditField(const char* id, std::string& utf8, std::string& sjisField, float width) {
    ImGui::SetNextItemWidth(width);
    if (!ImGui::InputText(id, &utf8, ImGuiInputTextFlags_CallbackCharFilter, RefuseNonShiftJis))
        return false;
    // Text that cannot be converted leaves the model's field as it was, and the call still reports
    // a change.
    sjisField = sjis::FromUtf8(utf8).value_or(sjisField);
    return true;
}

// "→", which stores the fields as a filter.
constexpr const char* kStoreArrow = "\xE2\x86\x92##store";
constexpr ImU32 kProblemColour = IM_COL32(176, 0, 0, 255);
constexpr ImU32 kGreyColour = IM_COL32(128, 128, 128, 255);

}  // namespace

// Fills the UTF-8 copies the edit lines work on. The folder is copied without conversion, because
// it is not Shift-JIS text.
ScriptEditorView::ScriptEditorView(ScriptEditor& model, SDL_Renderer* renderer)
    : model_(model), renderer_(renderer) {
    folder_ = model_.folder;
    command_ = Utf8(model_.placement.command);
    search_ = Utf8(model_.browser.searchText);
    filterName_ = Utf8(model_.browser.filterName);
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] = Utf8(model_.browser.matchWords[i]);
}

// The view owns both textures. SDL frees a renderer's textures along with it, so the view has to
// be destroyed before its renderer.
ScriptEditorView::~ScriptEditorView() {
    if (browserTexture_) SDL_DestroyTexture(browserTexture_);
    if (previewTexture_) SDL_DestroyTexture(previewTexture_);
}

// Joins the strings without separators, since the result serves for the characters in it and not
// for reading. The model's message goes in unconverted, just as DrawTopBar shows it.
std::string ScriptEditorView::Texts() const {
    std::string all = Utf8(texts::kSave) + Utf8(texts::kClose) + Utf8(texts::kCancel) +
                      Utf8(texts::kInsert) + Utf8(texts::kSearch) + Utf8(texts::kTenLinesBack) +
                      Utf8(texts::kNoteHint) + "\xE2\x86\x92";
    for (std::string_view caption : texts::kPlacementCaptions)
        all += Utf8(caption);
    for (std::string_view caption : texts::kCategoryCaptions)
        all += Utf8(caption);
    for (const std::string& filter : model_.browser.Filters())
        all += Utf8(filter);
    // The source's own characters, rare kanji among them.
    all += model_.Text().Utf8();
    return all + model_.Message();
}

// The texture is made once, at the size of the first surface that is not empty, and later calls
// only replace its pixels. The null rectangle covers the whole texture, so every later surface for
// it needs the same size, with three bytes a pixel in the order blue, green, red.
void ScriptEditorView::Upload(SDL_Texture*& texture, const Surface& surface) {
    if (!renderer_ || surface.Width() <= 0 || surface.Height() <= 0) return;
    if (!texture)
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING,
                                    surface.Width(), surface.Height());
    if (texture)
        SDL_UpdateTexture(texture, nullptr, surface.Row(0), static_cast<int>(surface.Stride()));
}

void ScriptEditorView::DrawClient(float scale) {
    // Cursor positions count from the window's top edge, title bar included, so everything below
    // is moved down by its height.
    const float clientTop = ImGui::GetCurrentWindow()->TitleBarHeight();
    // A few thumbnails a frame, so that the progress shows.
    for (int i = 0; i < 4 && model_.browser.Drawing(); ++i)
        model_.browser.DrawNext();
    // The stored revision starts at -1, so a model that counts from 0 gets its first upload on the
    // first frame. After that the pixels are sent again only when the counter moves.
    if (model_.browser.ImageRevision() != browserRevision_) {
        browserRevision_ = model_.browser.ImageRevision();
        Upload(browserTexture_, model_.browser.Image());
    }
    if (model_.PreviewRevision() != previewRevision_) {
        previewRevision_ = model_.PreviewRevision();
        Upload(previewTexture_, model_.Preview());
    }

    // DrawMemo runs only while the Script tab is shown. Without this reset the flag would stay set
    // on the Pictures tab, and OnReturn would queue a line break for a memo that is not on screen.
    memoActive_ = false;
    DrawTopBar(scale, clientTop);
    ImGui::SetCursorPos({4 * scale, clientTop + 48 * scale});
    if (ImGui::BeginTabBar("##tabs")) {
        if (ImGui::BeginTabItem("Script")) {
            DrawScriptTab(scale, clientTop + 72 * scale);
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Pictures")) {
            DrawPicturesTab(scale, clientTop + 72 * scale);
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    // Drawn after the tab bar has ended, so both dialogs work whichever tab is open.
    DrawEditLog(scale);
    DrawDiscardQuestion(scale);
}

void ScriptEditorView::DrawTopBar(float scale, float top) {
    // Only x is scaled here. The y passed in must already be multiplied by the scale, unlike x.
    const auto at = [scale, top](float x, float y) { ImGui::SetCursorPos({x * scale, top + y}); };
    at(4, 6 * scale);
    ImGui::TextUnformatted("Folder");
    at(50, 4 * scale);
    ImGui::SetNextItemWidth(250 * scale);
    // Folder names are the file system's own bytes.
    if (ImGui::InputText("##folder", &folder_)) model_.folder = folder_;
    at(308, 6 * scale);
    const std::string source =
        model_.HasSource() ? model_.SourcePath().filename().string() : std::string("(no source)");
    ImGui::TextUnformatted((source + (model_.Modified() ? " *" : "")).c_str());
    at(420, 4 * scale);
    ImGui::SetNextItemWidth(70 * scale);
    // The widget edits a local copy and the model is read again next frame, so the box shows the
    // size the model really holds.
    int fontSize = model_.FontSize();
    if (ImGui::InputInt("##font", &fontSize)) model_.SetFontSize(fontSize);
    const ImVec2 button{72 * scale, 20 * scale};
    at(496, 4 * scale);
    if (!model_.Modified()) ImGui::BeginDisabled();
    if (ImGui::Button(Label(texts::kSave, "save").c_str(), button)) model_.PressSave();
    if (!model_.Modified()) ImGui::EndDisabled();
    at(572, 4 * scale);
    if (ImGui::Button(Label(texts::kTenLinesBack, "back").c_str(), {140 * scale, 20 * scale}))
        model_.PressTenLinesBack();
    at(716, 4 * scale);
    if (ImGui::Button(Label(texts::kClose, "close").c_str(), button)) model_.PressClose();
    at(4, 28 * scale);
    // The push here and the pop below ask the same question, so nothing between them may change
    // the answer, or ImGui's style stack would be left unbalanced.
    if (model_.MessageIsProblem()) ImGui::PushStyleColor(ImGuiCol_Text, kProblemColour);
    ImGui::TextUnformatted(model_.Message().c_str());
    if (model_.MessageIsProblem()) ImGui::PopStyleColor();
}

// In design units the memo spans 4 to 470 and the right-hand column starts at 478. The preview
// there is 316 by 237, close to 4:3, and the placement fields begin 7 units below it.
void ScriptEditorView::DrawScriptTab(float scale, float top) {
    DrawMemo(scale, 4 * scale, top, 466 * scale, 476 * scale);
    DrawPreview(478 * scale, top, 316 * scale, 237 * scale);
    DrawPlacement(scale, 478 * scale, top + 244 * scale, false);
}

void ScriptEditorView::DrawPicturesTab(float scale, float top) {
    PictureBrowserPanel& browser = model_.browser;
    // This helper takes finished pixel positions, unlike the one in DrawTopBar, so callers scale
    // both coordinates.
    const auto at = [](float x, float y) { ImGui::SetCursorPos({x, y}); };
    // The eight match words, each with its button, four to a row.
    int chosen = browser.ChosenWord();
    for (int i = 0; i < pb::kMatchWords; ++i) {
        // The integer division gives the row: word 5 is in column 1 of row 1, at x 142 and 24
        // units below the top.
        const float x = (4 + (i % 4) * 138) * scale, y = top + (i / 4) * 24 * scale;
        at(x, y);
        if (ImGui::RadioButton(("##word" + std::to_string(i)).c_str(), &chosen, i))
            browser.ChooseMatchWord(i);
        at(x + 22 * scale, y);
        EditField(("##wordText" + std::to_string(i)).c_str(), words_[static_cast<std::size_t>(i)],
                  browser.matchWords[static_cast<std::size_t>(i)], 110 * scale);
    }
    at(4 * scale, top + 50 * scale);
    EditField("##search", search_, browser.searchText, 130 * scale);
    at(140 * scale, top + 50 * scale);
    if (ImGui::Button(Label(texts::kSearch, "search").c_str(), {50 * scale, 20 * scale}))
        browser.Search();
    // The position of a button is cast straight to the enum, so the captions must stay in the
    // order of its values.
    int combination = static_cast<int>(browser.combination);
    const char* combinations[] = {"AND", "OR", "NOT"};
    for (int i = 0; i < 3; ++i) {
        at((200 + i * 56) * scale, top + 50 * scale);
        if (ImGui::RadioButton(combinations[i], &combination, i))
            browser.combination = static_cast<pb::Combination>(i);
    }
    at(372 * scale, top + 52 * scale);
    ImGui::TextUnformatted("Trim");
    at(404 * scale, top + 50 * scale);
    ImGui::SetNextItemWidth(70 * scale);
    // A step of 0 leaves out the plus and minus buttons. The number is written directly into the
    // browser's field.
    ImGui::InputInt("##trimStart", &browser.trimStart, 0);
    at(478 * scale, top + 50 * scale);
    ImGui::SetNextItemWidth(70 * scale);
    ImGui::InputInt("##trimSize", &browser.trimSize, 0);
    at(4 * scale, top + 76 * scale);
    ImGui::TextUnformatted("Filter");
    at(50 * scale, top + 74 * scale);
    EditField("##filterName", filterName_, browser.filterName, 200 * scale);
    // Collects what storing or loading a filter reports in this frame. Empty means there is
    // nothing to show.
    std::string problem;
    at(256 * scale, top + 74 * scale);
    if (ImGui::Button(kStoreArrow, {40 * scale, 20 * scale})) problem = browser.StoreFilter();
    at(300 * scale, top + 74 * scale);
    if (ImGui::Button("Del", {40 * scale, 20 * scale})) browser.DeleteFilter();
    at(560 * scale, top);
    if (ImGui::BeginListBox("##filters", {236 * scale, 96 * scale})) {
        const auto& filters = browser.Filters();
        for (int i = 0; i < static_cast<int>(filters.size()); ++i) {
            // The row number in the id keeps filters with equal names apart.
            const std::string label = Utf8(pb::FilterName(filters[static_cast<std::size_t>(i)])) +
                                      "##f" + std::to_string(i);
            if (ImGui::Selectable(label.c_str(), browser.SelectedFilter() == i,
                                  ImGuiSelectableFlags_AllowDoubleClick)) {
                browser.SelectFilter(i);
                // With the double-click flag the row reports both clicks, so the first one selects
                // the filter and the second loads it.
                if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                    problem = browser.LoadFilter(i);
                    // Loading replaces the model's fields, so the UTF-8 copies are taken again.
                    // Otherwise the edit lines would go on showing the previous search and words.
                    search_ = Utf8(browser.searchText);
                    filterName_ = Utf8(browser.filterName);
                    for (std::size_t w = 0; w < words_.size(); ++w)
                        words_[w] = Utf8(browser.matchWords[w]);
                }
            }
        }
        ImGui::EndListBox();
    }
    // Opened only after the list box has ended, because a popup's id depends on the window it is
    // opened in and BeginPopup below runs outside the list. The text moves to a member because the
    // popup outlives this frame and the local string does not.
    if (!problem.empty()) {
        filterProblem_ = problem;
        ImGui::OpenPopup("##filterProblem");
    }
    if (ImGui::BeginPopup("##filterProblem")) {
        ImGui::TextUnformatted(filterProblem_.c_str());
        ImGui::EndPopup();
    }

    const float imageTop = top + 100 * scale;
    DrawBrowserImage(scale, 4 * scale, imageTop, 792 * scale, 247.5f * scale);
    if (browser.Drawing()) {
        at(4 * scale, imageTop + 250 * scale);
        // An empty list counts as finished, which avoids dividing by zero. With 30 of 120 names
        // drawn the bar stands at 0.25.
        const float done = browser.Names().empty()
                               ? 1.0f
                               : static_cast<float>(browser.Drawn()) / browser.Names().size();
        ImGui::ProgressBar(done, {792 * scale, 8 * scale}, "");
    }
    DrawPlacement(scale, 4 * scale, imageTop + 262 * scale, true);
    DrawPreview(636 * scale, imageTop + 262 * scale, 160 * scale, 120 * scale);
}

void ScriptEditorView::DrawMemo(float scale, float x, float y, float width, float height) {
    if (model_.TextRevision() != memoRevision_) {
        // The editor changed the text: a fresh widget shows it, with the
        // caret on the line it names and that line the fifth shown.
        const bool first = memoRevision_ < 0;
        // Taken after the test for the first run above, which relies on the initial -1.
        memoRevision_ = model_.TextRevision();
        memo_ = model_.Text().Utf8();
        // An active ImGui text box edits its own copy of the text, tied to its id, and would
        // ignore a new memo_. The new number gives a new id, and so a widget that reads the text
        // afresh.
        ++memoGeneration_;
        // The running line counts only when the memo is first filled. Later changes put the caret
        // where the model has it.
        const int caretLine =
            first && model_.RunningLine() ? *model_.RunningLine() : model_.CaretLine();
        const int shownFirst = std::max(caretLine - ScriptEditor::kLinesAboveRunning, 0);
        // The order matters: from the end of the text, moving up to the first wanted line scrolls
        // just far enough to put it at the top, and the last move to the caret line then needs no
        // scrolling.
        placeCaret_ = {memo_.size(), model_.Text().OffsetOfLine(shownFirst),
                       model_.Text().OffsetOfLine(caretLine)};
        // Opening a source without a running line leaves caret and focus alone. Every other refill
        // queues the three moves and asks for the focus, since the callback that makes them runs
        // only in an active widget.
        placeSteps_ = first && !model_.RunningLine() ? 0 : 3;
        focusMemo_ = placeSteps_ > 0;
    }
    ImGui::SetCursorPos({x, y});
    ImGui::BeginChild("##memoFrame", {width, height}, false, ImGuiWindowFlags_NoScrollbar);
    // The scale applies to this child window alone, so the other controls keep their size.
    ImGui::SetWindowFontScale(static_cast<float>(model_.FontSize()) / ScriptEditor::kDefaultFont);
    if (!model_.HasSource()) ImGui::BeginDisabled();
    // The request goes to the next widget submitted, so it has to stay directly before the memo.
    // It is made once per refill, or the memo would keep pulling the focus back.
    if (focusMemo_) {
        ImGui::SetKeyboardFocusHere();
        focusMemo_ = false;
    }
    const std::string id = "##memo" + std::to_string(memoGeneration_);
    const bool changed = ImGui::InputTextMultiline(id.c_str(), &memo_, {width, height},
                                                   ImGuiInputTextFlags_AllowTabInput |
                                                       ImGuiInputTextFlags_CallbackAlways |
                                                       ImGuiInputTextFlags_CallbackCharFilter,
                                                   MemoCallback, this);
    memoActive_ = ImGui::IsItemActive();
    // A memo that did not take the focus soon drops the caret moves, so that
    // they do not surprise a later click.
    if (placeSteps_ > 0 && !memoActive_ && ++placeWaits_ > 5) placeSteps_ = 0;
    // Clears the count of frames without focus, so the next refill gets its full wait.
    if (placeSteps_ == 0) placeWaits_ = 0;
    if (!model_.HasSource()) ImGui::EndDisabled();
    ImGui::EndChild();
    (void)scale;
    // caret_ was set by MemoCallback inside the widget call above, so it matches the text passed
    // here. A caret that moved without typing is reported separately, and only if the model has a
    // different offset.
    if (changed)
        model_.Typed(memo_, caret_);
    else if (memoActive_ && caret_ != model_.CaretOffset())
        model_.MoveCaret(caret_);
}

// ImGui takes a plain function pointer, so the view arrives through UserData. The character filter
// event comes first and returns at once, as it concerns a single character and not the buffer. The
// other event comes once a frame while the memo is active.
int ScriptEditorView::MemoCallback(ImGuiInputTextCallbackData* data) {
    auto& view = *static_cast<ScriptEditorView*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) return RefuseNonShiftJis(data);
    if (view.placeSteps_ > 0) {
        // Steps left of 3, 2 and 1 pick entries 0, 1 and 2. One is taken per frame, so that the
        // widget scrolls to each position before the next move.
        const std::size_t step =
            view.placeCaret_.size() - static_cast<std::size_t>(view.placeSteps_);
        const int target =
            static_cast<int>(std::min<std::size_t>(view.placeCaret_[step], data->BufTextLen));
        // Setting both selection ends to the caret drops any selection, so the move does not mark
        // text.
        data->CursorPos = data->SelectionStart = data->SelectionEnd = target;
        --view.placeSteps_;
    }
    if (view.newlinePending_) {
        view.newlinePending_ = false;
        // The break replaces selected text, as typing would. A selection may run backwards: from 9
        // to 4 deletes 5 bytes starting at 4.
        if (data->HasSelection()) {
            const int from = std::min(data->SelectionStart, data->SelectionEnd);
            data->DeleteChars(from, std::abs(data->SelectionEnd - data->SelectionStart));
            data->CursorPos = from;
        }
        data->InsertChars(data->CursorPos, "\n");
        data->SelectionStart = data->SelectionEnd = data->CursorPos;
    }
    // Read last, so that it includes the queued move and the line break. It is a byte offset into
    // the UTF-8 text.
    view.caret_ = static_cast<std::size_t>(std::max(data->CursorPos, 0));
    return 0;
}

// Return does nothing here while a dialog is waiting. In the memo the break is only queued,
// because the active widget's buffer can be changed only from its callback. memoActive_ tells how
// the last drawn frame left the memo.
void ScriptEditorView::OnReturn() {
    if (model_.EditLog() || model_.DiscardQuestion()) return;
    if (memoActive_) newlinePending_ = true;
}

// Both tabs use this with the same model fields. The button number doubles as the Placement value
// and as the index into the captions and the position tables, so all of them must keep one order.
void ScriptEditorView::DrawPlacement(float scale, float x, float y, bool compact) {
    int chosen = static_cast<int>(model_.placement.Chosen());
    // BG; one; left and right; the three without caption.
    const auto place = [&](int index, float px, float py) {
        ImGui::SetCursorPos({x + px * scale, y + py * scale});
        const std::string label =
            Label(texts::kPlacementCaptions[index], "place" + std::to_string(index));
        if (ImGui::RadioButton(label.c_str(), &chosen, index))
            model_.ChoosePlacement(static_cast<Placement>(index));
        ImGui::SameLine();
        // The three of three share one row.
        ImGui::SetNextItemWidth((index >= 4 || compact ? 70 : 90) * scale);
        // A fresh copy each frame is enough, since the field is read-only and changes only through
        // the model.
        std::string name = Utf8(model_.placement.Field(static_cast<Placement>(index)));
        ImGui::InputText(("##field" + std::to_string(index)).c_str(), &name,
                         ImGuiInputTextFlags_ReadOnly);
    };
    // Where each placement stands, in design units: four to a row in the
    // compact layout, two (and the three of three) in the tall one.
    constexpr float kCompact[7][2] = {{0, 0},  {150, 0},  {300, 0}, {450, 0},
                                      {0, 24}, {150, 24}, {300, 24}};
    constexpr float kTall[7][2] = {{0, 0},  {158, 0},  {0, 24},  {158, 24},
                                   {0, 48}, {106, 48}, {212, 48}};
    // Placement 5, for instance, stands at 150, 24 in the compact layout and at 106, 48 in the
    // tall one.
    for (int index = 0; index < 7; ++index) {
        const float* at = compact ? kCompact[index] : kTall[index];
        place(index, at[0], at[1]);
    }
    // The compact layout has rows at 0 and 24, the tall one also at 48, so the command line goes
    // below them at 52 or 76.
    const float commandY = y + (compact ? 52 : 76) * scale;
    ImGui::SetCursorPos({x, commandY});
    EditField(compact ? "##commandCompact" : "##command", command_, model_.placement.command,
              (compact ? 470 : 230) * scale);
    ImGui::SetCursorPos({x + (compact ? 476 : 236) * scale, commandY});
    if (!model_.HasSource()) ImGui::BeginDisabled();
    if (ImGui::Button(Label(texts::kInsert, compact ? "insertCompact" : "insert").c_str(),
                      {80 * scale, 20 * scale}))
        model_.Insert();
    if (!model_.HasSource()) ImGui::EndDisabled();
}

void ScriptEditorView::DrawPreview(float x, float y, float width, float height) {
    ImGui::SetCursorPos({x, y});
    if (previewTexture_) {
        ImGui::Image(reinterpret_cast<ImTextureID>(previewTexture_), {width, height});
        return;
    }
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddRectFilled(origin, {origin.x + width, origin.y + height},
                                              kGreyColour);
    // Drawing through the draw list takes up no room in the layout. The dummy item reserves the
    // same area an image would.
    ImGui::Dummy({width, height});
}

void ScriptEditorView::DrawBrowserImage(float scale, float x, float y, float width, float height) {
    ImGui::SetCursorPos({x, y});
    // Has to be read before the button, which moves the cursor on.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // The invisible button supplies the hover test and takes both mouse buttons, while the picture
    // itself is painted over the same rectangle.
    ImGui::InvisibleButton("##browser", {width, height},
                           ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    if (browserTexture_)
        draw->AddImage(reinterpret_cast<ImTextureID>(browserTexture_), origin,
                       {origin.x + width, origin.y + height});
    else
        draw->AddRectFilled(origin, {origin.x + width, origin.y + height}, kGreyColour);
    (void)scale;
    // The pointer in the image's own pixels.
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // Scales from the drawn size to the image's size: a pointer halfway across the rectangle gives
    // half of kImageWidth, whatever the window scale.
    const int px = static_cast<int>((mouse.x - origin.x) * pb::kImageWidth / width);
    const int py = static_cast<int>((mouse.y - origin.y) * pb::kImageHeight / height);
    if (ImGui::IsItemHovered()) {
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            // Button 1 is the left one and 2 the right. The command line is read again afterwards
            // to show what the press made of it.
            model_.PressPicture(1, px, py);
            command_ = Utf8(model_.placement.command);
        }
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) model_.PressPicture(2, px, py);
        if (const auto name = model_.browser.NameAt(px, py))
            ImGui::SetTooltip("%s", Utf8(*name).c_str());
    }
    // Outside the hover test, so a right button pressed on the picture and released elsewhere
    // still ends the press in the model. Releases that began elsewhere are passed on too.
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Right)) model_.ReleasePicture(2);
}

void ScriptEditorView::DrawEditLog(float scale) {
    EditLogDialog* log = model_.EditLog();
    // With "###" the popup's id comes from the part after it alone, so the visible title can
    // change without making it another popup.
    const std::string title = Utf8(texts::kSave) + "###editLog";
    // The model's pointer decides whether the dialog exists. The flag makes sure that it is opened
    // once, with an empty note, and not on every frame.
    if (log && !editLogShown_) {
        note_.clear();
        ImGui::OpenPopup(title.c_str());
        editLogShown_ = true;
    }
    if (!log) editLogShown_ = false;
    ImGui::SetNextWindowSize({560 * scale, 300 * scale}, ImGuiCond_Appearing);
    // Centred over the editor.
    const ImVec2 centre = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // The pivot of one half puts the dialog's middle on the given point: for an editor at x 100
    // and 800 wide that is 500. It applies only when the dialog appears.
    ImGui::SetNextWindowPos({centre.x + size.x / 2, centre.y + size.y / 2}, ImGuiCond_Appearing,
                            {0.5f, 0.5f});
    if (!ImGui::BeginPopupModal(title.c_str(), nullptr,
                                ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings))
        return;
    // The model has dropped the log while the popup was still open, so the popup closes without
    // giving an answer.
    if (!log) {
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    ImGui::SetNextItemWidth(540 * scale);
    const std::string hint = Utf8(texts::kNoteHint);
    if (ImGui::InputTextWithHint("##note", hint.c_str(), &note_,
                                 ImGuiInputTextFlags_CallbackCharFilter, RefuseNonShiftJis))
        log->SetNote(sjis::FromUtf8(note_).value_or(log->Note()));
    for (int i = 0; i < EditLogDialog::kCategories; ++i) {
        if (i) ImGui::SameLine();
        bool ticked = log->Ticked(i);
        if (ImGui::Checkbox(Label(texts::kCategoryCaptions[i], "cat" + std::to_string(i)).c_str(),
                            &ticked))
            log->SetTicked(i, ticked);
    }
    // Built again every frame, so the list follows the note and the ticks.
    std::string lines;
    for (const std::string& line : log->Lines())
        lines += Utf8(line) + "\n";
    ImGui::InputTextMultiline("##lines", &lines, {540 * scale, 180 * scale},
                              ImGuiInputTextFlags_ReadOnly);
    // The answer closes the dialog; the editor may close with it.
    bool answered = false, save = false;
    if (ImGui::Button(Label(texts::kSave, "logSave").c_str(), {90 * scale, 22 * scale}))
        answered = save = true;
    ImGui::SameLine();
    if (ImGui::Button(Label(texts::kCancel, "logCancel").c_str(), {90 * scale, 22 * scale}))
        answered = true;
    if (answered) {
        ImGui::CloseCurrentPopup();
        // Cleared at once, so that a new log opens its popup even if no frame without a log came
        // between.
        editLogShown_ = false;
    }
    ImGui::EndPopup();
    // Called after EndPopup, when the popup is complete and `log` is no longer used, because the
    // answer may end the dialog and the editor.
    if (answered) model_.AnswerEditLog(save);
}

void ScriptEditorView::DrawDiscardQuestion(float scale) {
    const char* title = "Discard the changes?###discard";
    if (model_.DiscardQuestion() && !questionShown_) {
        ImGui::OpenPopup(title);
        questionShown_ = true;
    }
    if (!ImGui::BeginPopupModal(
            title, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings))
        return;
    ImGui::TextUnformatted("The source was changed and not saved.");
    bool answered = false, discard = false;
    if (ImGui::Button("Discard", {90 * scale, 22 * scale})) answered = discard = true;
    ImGui::SameLine();
    if (ImGui::Button("Keep editing", {110 * scale, 22 * scale})) answered = true;
    // The popup also closes when the model withdraws the question by itself. In that case no
    // answer is sent.
    if (answered || !model_.DiscardQuestion()) {
        ImGui::CloseCurrentPopup();
        questionShown_ = false;
    }
    ImGui::EndPopup();
    if (answered) model_.AnswerDiscard(discard);
}

}  // namespace varnok
