/*
 * Draws the panel's controls, the watch list and the variable editor afresh on each Draw, and
 * hands what the user does straight to the DeveloperPanel. Positions are kept in design pixels and
 * scaled to the window's points, while TakeEvent goes the other way, from a window point to design
 * pixels, to decide whether the game may see an event. Both run under a ContextKeeper, since the
 * session may make another ImGui context current. The panel holds the state; the view itself keeps
 * little more than its two edit buffers.
 */
#include "ui/views/DeveloperPanelView.hpp"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/ShiftJis.hpp"
#include "devtools/DeveloperPanel.hpp"
#include "platform/sdl/ImGuiSession.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "ui/views/GameDialogViews.hpp"

namespace varnok {

namespace {

// Design coordinates count from the top left of the strip, so the panel is whatever lies at x 800
// or beyond, or at y 624 or beyond.
constexpr int kScreenRight = 800;
constexpr int kScreenBottom = 624;  // the strip and the screen

std::string Utf8(std::string_view sjisText) {
    return sjis::ToUtf8(sjisText);
}

// Puts back the ImGui context that was current when it was made.
class ContextKeeper {
  public:
    ContextKeeper() : context_(ImGui::GetCurrentContext()) {}
    ~ContextKeeper() {
        // With no context current at the start there is nothing to put back, and the one set
        // meanwhile stays current.
        if (context_) ImGui::SetCurrentContext(context_);
    }
    ContextKeeper(const ContextKeeper&) = delete;
    ContextKeeper& operator=(const ContextKeeper&) = delete;

  private:
    ImGuiContext* context_;
};

const PanelControl& Control(std::string_view id) {
    for (const PanelControl& control : kPanelControls)
        if (control.id == id) return control;
    // An unknown id yields the first control instead of failing, so a mistyped id shows up as a
    // control drawn in the first one's place.
    return kPanelControls[0];
}

// Every caption the panel and the editor draw, for the font atlas.
std::string PanelTexts() {
    std::string texts;
    for (const PanelControl& control : kPanelControls)
        texts += Utf8(control.caption);
    for (std::string_view text : {VariableEditor::kCaption, VariableEditor::kUnregistered,
                                  VariableEditor::kSetBit, VariableEditor::kClearBit})
        texts += Utf8(text);
    return texts + "NameValueConditionrefreshEnteredit+0+500";
}

}  // namespace

DeveloperPanelView::DeveloperPanelView(SdlPlatform& platform, DeveloperPanel& panel)
    : platform_(platform), panel_(panel) {
    // The script editor shows its thumbnails and preview as textures of the
    // window's renderer, so the dialog views need it.
    platform_.SetDialogViews(std::make_unique<GameDialogViews>(platform_.Renderer()));
    session_ = std::make_unique<ImGuiSession>(platform.Window(), platform.Renderer(),
                                              platform.Fonts(), PanelTexts(), 12.0f);
}

// Defined here because the header only declares ImGuiSession, and the unique_ptr needs the
// complete type to delete it.
DeveloperPanelView::~DeveloperPanelView() = default;

bool DeveloperPanelView::TakeEvent(const SDL_Event& event) {
    const ContextKeeper keeper;
    // ImGui gets each event before the decision below, even one that then goes to the game, so
    // that its pointer and key state stay current.
    session_->ProcessEvent(event);
    const ViewMapping view = platform_.CurrentView();
    // Without a panel in the view the game keeps all events.
    if (view.panelWidth == 0 && view.panelHeight == 0) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            if (event.type == SDL_MOUSEMOTION) {
                x = event.motion.x;
                y = event.motion.y;
            } else if (event.type == SDL_MOUSEWHEEL) {
                // A wheel event's own x and y are scroll amounts, so the pointer's place is asked
                // for separately.
                SDL_GetMouseState(&x, &y);
            } else {
                x = event.button.x;
                y = event.button.y;
            }
            // The point in the view's logical coordinates.
            const Rect viewport = view.Viewport();
            // Both sizes are divisors below.
            if (viewport.width == 0 || viewport.height == 0) return false;
            // Window points become output pixels, then design pixels; the 0.5 aims at the middle
            // of the point. With a window 1000 wide, an output and viewport 2000 wide from x 0 and
            // a logical width of 1000, x = 900 gives pixel 1801 and logical 900.5, which is on the
            // panel.
            const double pixelX = (x + 0.5) * view.output.width / std::max(view.window.width, 1);
            const double pixelY = (y + 0.5) * view.output.height / std::max(view.window.height, 1);
            const double logicalX = (pixelX - viewport.x) * view.LogicalWidth() / viewport.width;
            const double logicalY = (pixelY - viewport.y) * view.LogicalHeight() / viewport.height;
            pointerOnPanel_ = logicalX >= kScreenRight || logicalY >= kScreenBottom;
            // The variable editor floats over the screen too.
            return pointerOnPanel_ || io.WantCaptureMouse;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            // Keys have no position, so they are withheld from the game only while ImGui wants
            // them, as when an edit line is being typed in.
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DeveloperPanelView::Draw(SDL_Renderer& renderer) {
    // A modal dialog draws the window (and so this panel) in the middle of
    // its own frame: its ImGui context must be the current one again after.
    const ContextKeeper keeper;
    const ViewMapping view = platform_.CurrentView();
    const Rect viewport = view.Viewport();
    // A width of zero would make the scale zero and shrink every control to nothing.
    if (viewport.width == 0) return;
    // ImGui places things in window points while the viewport is in output pixels, and the two
    // differ on high-density displays. An output of 2000 for a window of 1000 gives 0.5; a
    // viewport 2000 wide with a logical width of 1000 then gives a scale of 1.
    const float outputToWindow =
        view.output.width > 0 ? static_cast<float>(view.window.width) / view.output.width : 1.0f;
    // Window points per design pixel, and where the design's origin lies.
    const float scale = viewport.width * outputToWindow / view.LogicalWidth();
    // All windows must be built between NewFrame and RenderFrame.
    session_->NewFrame();
    DrawPanel(scale, viewport.x * outputToWindow, viewport.y * outputToWindow);
    if (panel_.variableEditor) DrawVariableEditor(scale);
    session_->RenderFrame();
    (void)renderer;
}

void DeveloperPanelView::DrawPanel(float scale, float originX, float originY) {
    // Moves the cursor to the control's fixed place and returns its scaled size. Since the place
    // is absolute, the order of the calls below does not affect the layout.
    const auto place = [&](const PanelControl& control) {
        ImGui::SetCursorScreenPos({originX + control.x * scale, originY + control.y * scale});
        return ImVec2{control.width * scale, control.height * scale};
    };
    // Leaves the window open, so each use needs its own ImGui::End. NoBringToFrontOnFocus keeps a
    // click on the panel from lifting it over the floating variable editor.
    const auto panelWindow = [&](const char* name, float x, float y, float w, float h) {
        ImGui::SetNextWindowPos({originX + x * scale, originY + y * scale});
        ImGui::SetNextWindowSize({w * scale, h * scale});
        ImGui::Begin(name, nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    };
    // One window for the part below the screen and one beside it.
    panelWindow("##below", 0, kScreenBottom, kDeveloperClientWidth,
                kDeveloperClientHeight - kScreenBottom);
    // The id after "##" is not drawn but keeps two buttons with the same caption apart for ImGui.
    const auto button = [&](std::string_view id, bool enabled = true) {
        const PanelControl& control = Control(id);
        const ImVec2 size = place(control);
        if (!enabled) ImGui::BeginDisabled();
        const bool pressed =
            ImGui::Button((Utf8(control.caption) + "##" + std::string(id)).c_str(), size);
        if (!enabled) ImGui::EndDisabled();
        return pressed && enabled;
    };
    // Returns the state after this frame's input and changes nothing itself. The callers compare
    // it with the panel's state and call the setter only when they differ, so a setter runs on a
    // click and not on every frame.
    const auto checkBox = [&](std::string_view id, bool value) {
        const PanelControl& control = Control(id);
        place(control);
        bool checked = value;
        ImGui::Checkbox((Utf8(control.caption) + "##" + std::string(id)).c_str(), &checked);
        return checked;
    };
    if (button("Button2")) panel_.variableEditorRequested = true;
    if (button("Button3")) panel_.selectorRequested = true;
    // Until the editor exists the button scans the script sources.
    if (button("Button1", panel_.ScriptEditorEnabled())) panel_.scriptEditorRequested = true;
    if (const bool on = checkBox("CheckBox3", panel_.EditEnabled()); on != panel_.EditEnabled())
        panel_.SetEditEnabled(on);
    {
        const PanelControl& edit = Control("Edit1");
        ImGui::SetNextItemWidth(place(edit).x);
        ImGui::InputText("##watchName", watchEdit_.data(), watchEdit_.size());
    }
    if (button("Button4")) {
        // The name must be set before AddWatch, which takes no argument. Text that has no
        // Shift-JIS form is passed on as an empty name.
        panel_.watchName = sjis::FromUtf8(watchEdit_.data()).value_or("");
        panel_.AddWatch();
    }
    if (button("Button6")) panel_.PressExhaustiveSearch();
    ImGui::End();

    panelWindow("##beside", kScreenRight, 0, kDeveloperClientWidth - kScreenRight, kScreenBottom);
    if (const bool on = checkBox("CheckBox2", panel_.Trace()); on != panel_.Trace())
        panel_.SetTrace(on);
    if (const bool on = checkBox("CheckBox1", panel_.RealtimeWatcher());
        on != panel_.RealtimeWatcher())
        panel_.SetRealtimeWatcher(on);
    if (button("Button5")) panel_.DeleteWatch();
    ImGui::End();

    // The watch list crosses from beside the screen to below it.
    const PanelControl& list = Control("ListView1");
    // The list gets a window of its own because neither panel window covers its whole rectangle.
    ImGui::SetNextWindowPos({originX + list.x * scale, originY + list.y * scale});
    ImGui::SetNextWindowSize({list.width * scale, list.height * scale});
    ImGui::PushStyleColor(
        ImGuiCol_WindowBg,
        IM_COL32(kWatchListBackground[0], kWatchListBackground[1], kWatchListBackground[2], 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    ImGui::Begin(
        "##watch", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    // EndTable may be called only when BeginTable returned true, whereas End below is called in
    // either case.
    if (ImGui::BeginTable("##rows", 3, ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableSetupColumn("Name", 0, kWatchNameColumnMax * scale);
        ImGui::TableSetupColumn("Value", 0, kWatchValueColumnMax * scale);
        ImGui::TableSetupColumn("Condition");
        ImGui::TableHeadersRow();
        const auto& rows = panel_.watch.Rows();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            const bool selected = panel_.watch.Selected() == i;
            // The row number in the id keeps two watches of the same name apart, as "a##0" and
            // "a##1". Spanning all columns lets a click on the value or condition select the row
            // as well.
            if (ImGui::Selectable((Utf8(rows[i].name) + "##" + std::to_string(i)).c_str(), selected,
                                  ImGuiSelectableFlags_SpanAllColumns))
                panel_.watch.Select(i);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(rows[i].value.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(rows[i].condition.c_str());
        }
        ImGui::EndTable();
    }
    ImGui::End();
    // Matches the two colours pushed before Begin.
    ImGui::PopStyleColor(2);
}

// The caller must have checked that the editor exists, as it is dereferenced at once.
void DeveloperPanelView::DrawVariableEditor(float scale) {
    VariableEditor& editor = *panel_.variableEditor;
    // Place and size are set only when the window appears, so the user can move and resize it
    // afterwards.
    ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(
        {(VariableEditor::kImageWidth + 16) * scale,
         (VariableEditor::kImageTop + VariableEditor::kImageHeight + 32) * scale},
        ImGuiCond_Appearing);
    bool open = true;
    // With "###" ImGui takes the id only from what follows, so the window keeps its identity
    // whatever the caption is.
    const std::string title = Utf8(VariableEditor::kCaption) + "###variableEditor";
    if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
        int view = static_cast<int>(editor.View());
        // The button's index is also the value cast to VariableView, so the names must stay in the
        // enum's order.
        for (int i = 0; i < 6; ++i) {
            if (i) ImGui::SameLine();
            if (ImGui::RadioButton(std::string(VariableEditor::kViewNames[i]).c_str(), &view, i))
                editor.SelectView(static_cast<VariableView>(i));
        }
        ImGui::SameLine(0, 24 * scale);
        int page = editor.Page();
        if (ImGui::RadioButton("+0", &page, 0)) editor.SelectPage(0);
        ImGui::SameLine();
        if (ImGui::RadioButton("+500", &page, 1)) editor.SelectPage(1);
        ImGui::SameLine(0, 24 * scale);
        if (ImGui::Button("refresh")) editor.Refresh();
        ImGui::SameLine();
        ImGui::TextUnformatted("edit");
        ImGui::SameLine();
        if (!editor.EditEnabled()) ImGui::BeginDisabled();
        if (std::strncmp(valueEdit_.data(), editor.EditText().c_str(), valueEdit_.size()) != 0 &&
            !ImGui::IsItemActive()) {
            // Clearing first and copying at most 31 of the 32 bytes leaves a terminating zero in
            // place.
            valueEdit_.fill(0);
            std::memcpy(valueEdit_.data(), editor.EditText().data(),
                        std::min(editor.EditText().size(), valueEdit_.size() - 1));
        }
        ImGui::SetNextItemWidth(80 * scale);
        if (ImGui::InputText("##value", valueEdit_.data(), valueEdit_.size()))
            editor.SetEditText(valueEdit_.data());
        ImGui::SameLine();
        if (ImGui::Button("Enter")) editor.PressEnter();
        if (!editor.EditEnabled()) ImGui::EndDisabled();
        ImGui::SameLine();
        ImGui::TextUnformatted(Utf8(editor.NameLabel()).c_str());

        // The table's image: blue, white text, the mouse in image pixels.
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        // The origin is read before the button is added, because adding it moves the cursor on.
        const ImVec2 size{VariableEditor::kImageWidth * scale,
                          VariableEditor::kImageHeight * scale};
        // The button draws nothing; it claims the image's area, so that a drag there does not move
        // the window and the hover test below has an item to ask about.
        ImGui::InvisibleButton(
            "##image", size, ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        ImDrawList* draw = ImGui::GetWindowDrawList();
        // The draw list paints in call order, so the background must come before the lines. It
        // adds no item, so the invisible button remains the last one.
        draw->AddRectFilled(origin, {origin.x + size.x, origin.y + size.y},
                            IM_COL32(0, 0, 255, 255));
        const float fontSize = (editor.GridView() ? 13.0f : 14.0f) * scale;
        for (const auto& line : editor.Lines())
            draw->AddText(ImGui::GetFont(), fontSize,
                          {origin.x + line.x * scale, origin.y + line.y * scale},
                          IM_COL32(255, 255, 255, 255), Utf8(line.text).c_str());
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        // With a scale of 1.5 and the origin at 20, a mouse at 170 is image pixel 100. The result
        // is used only while the image is hovered, so points outside it never reach the editor.
        const int x = static_cast<int>((mouse.x - origin.x) / scale);
        const int y = static_cast<int>((mouse.y - origin.y) / scale);
        if (ImGui::IsItemHovered()) {
            // The editor is told 1 for the left button and 2 for the right.
            if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) editor.Press(1, x, y);
            if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) editor.Press(2, x, y);
            editor.Move(x, y);
        }
        // Tested outside the hover check, so that a press begun on the image also ends when the
        // button is let go elsewhere.
        if (ImGui::IsMouseReleased(ImGuiMouseButton_Left) ||
            ImGui::IsMouseReleased(ImGuiMouseButton_Right))
            editor.Release();
    }
    ImGui::End();
    // Closing comes last because the code above still uses the reference to the editor.
    if (!open) panel_.CloseVariableEditor();
}

}  // namespace varnok
