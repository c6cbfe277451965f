/*
 * Draws the settings dialog anew each frame from the control table and hands each edit straight to
 * the model, so the view keeps only tab bookkeeping and the start time of the speed sample.
 * DrawClient opens a tab and calls DrawPage, which walks the table and lets DrawControl draw that
 * page's visible rows. DrawClient also keeps the open tab and the model's page in step, whichever
 * of the two changed first. Texts gathers captions and font names as UTF-8 for the caller.
 */
#include "ui/views/SettingsDialogView.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <string>

#include "core/ShiftJis.hpp"
#include "ui/SettingsDialog.hpp"
#include "ui/TextSpeedPreview.hpp"

namespace varnok {

namespace {

// The sample line of the speed preview.
constexpr std::string_view kSampleLine =
    "\x95\x5c\x8e\xa6\x91\xac\x93x\x82\xcd\x82\xb1\x82\xcc\x82\xe6\x82\xa4\x82\xc9\x95\xcf\x82\xed"
    "\x82\xe8\x82\xdc\x82\xb7\x81\x42" /* 表示速度はこのように変わります。 */;

std::string Utf8(std::string_view sjisText) {
    return sjis::ToUtf8(sjisText);
}

// The clock's starting point is arbitrary, so a reading means something only as a difference from
// another. The clock is steady, so a change of system time cannot make the unsigned difference
// wrap below zero.
std::uint64_t WallMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A group box's caption above its controls.
void GroupTitle(const char* utf8Caption) {
    ImGui::Spacing();
    ImGui::TextUnformatted(utf8Caption);
    ImGui::Separator();
}

}  // namespace

SettingsDialogView::SettingsDialogView(SettingsDialog& model) : model_(model) {
    previewStartMs_ = WallMs();
}

// Neither page nor visibility is tested, so captions of hidden controls and closed tabs are
// included too. A text drawn outside the control table must be listed here by itself to be part of
// the result.
std::string SettingsDialogView::Texts() const {
    std::string texts;
    for (const ControlSpec& control : SettingsControls()) {
        texts += Utf8(control.caption);
        texts += Utf8(control.group);
        for (int i = 0; i < control.itemCount; ++i)
            texts += Utf8(control.items[static_cast<std::size_t>(i)]);
    }
    for (int page = 0; page < static_cast<int>(kSettingsPageCount); ++page)
        texts += Utf8(SettingsTexts::Page(static_cast<SettingsPage>(page)));
    for (const std::string_view text :
         {SettingsTexts::kCaption, SettingsTexts::kClose, SettingsTexts::kVoiceSample,
          SettingsTexts::kWindowDefault, SettingsTexts::kOutputGroup, SettingsTexts::kVolumeGroup,
          SettingsTexts::kWindowGroup, SettingsTexts::kWindowSliders, SettingsTexts::kFontList,
          SettingsTexts::kFontNote, SettingsTexts::kCopyrightLead, SettingsTexts::kVorbisNotice,
          SettingsTexts::kAutoSpeedPreview, kSampleLine})
        texts += Utf8(text);
    for (const std::string& name : model_.FontNames())
        texts += Utf8(name);
    return texts;
}

void SettingsDialogView::DrawControl(const ControlSpec& control, float scale) {
    if (!model_.Visible(control.id)) return;
    // The id keeps controls with equal captions or item names apart for ImGui. The hidden case
    // returns before this push, and the cases below leave by break, so PopID is reached once for
    // each PushID.
    ImGui::PushID(static_cast<int>(control.id));
    const int value = model_.Value(control.id);
    const std::string caption = Utf8(control.caption);
    switch (control.kind) {
        case ControlKind::Check: {
            bool checked = value != 0;
            // ImGui returns true only in the frame of a click, so the model is not set again while
            // the box just sits there.
            if (ImGui::Checkbox(caption.c_str(), &checked)) model_.Set(control.id, checked ? 1 : 0);
            break;
        }
        case ControlKind::Radio: {
            ImGui::TextUnformatted(caption.c_str());
            ImGui::Indent(12 * scale);
            // A stored corner-window mode shows as full screen.
            const int shown = control.id == SettingId::ScreenMode && value == 2 ? 1 : value;
            for (int i = 0; i < control.itemCount; ++i) {
                // Two or three choices share one row; from four on, each choice gets its own line.
                if (i > 0 && control.itemCount <= 3) ImGui::SameLine();
                const std::string item = Utf8(control.items[static_cast<std::size_t>(i)]);
                if (ImGui::RadioButton(item.c_str(), shown == i)) model_.Set(control.id, i);
            }
            ImGui::Unindent(12 * scale);
            break;
        }
        case ControlKind::Slider: {
            int position = value;
            ImGui::SetNextItemWidth(220 * scale);
            if (ImGui::SliderInt(caption.c_str(), &position, control.min, control.max))
                model_.Set(control.id, position);
            break;
        }
        case ControlKind::Spin: {
            int size = value;
            ImGui::SetNextItemWidth(90 * scale);
            // Both step sizes are 1, so holding Ctrl on the buttons moves the number no faster.
            if (ImGui::InputInt(caption.c_str(), &size, 1, 1)) model_.Set(control.id, size);
            break;
        }
    }
    ImGui::PopID();
}

void SettingsDialogView::DrawPage(SettingsPage page, float scale) {
    // A title is drawn when the group differs from that of the previous visible control, so
    // controls of one group must be adjacent in the table: groups A, A, B, A would print A twice.
    // Starting empty means leading controls without a group get no title.
    std::string_view group;
    for (const ControlSpec& control : SettingsControls()) {
        // Testing visibility here as well as in DrawControl keeps a group whose controls are all
        // hidden from leaving a bare title.
        if (control.page != page || !model_.Visible(control.id)) continue;
        if (control.group != group) {
            group = control.group;
            if (!group.empty()) GroupTitle(Utf8(group).c_str());
        }
        DrawControl(control, scale);
        if (control.id == SettingId::VoiceVolume) {
            ImGui::SameLine();
            if (ImGui::Button(Utf8(SettingsTexts::kVoiceSample).c_str())) model_.PressVoiceSample();
        }
        if (control.id == SettingId::WindowAlpha) {
            // ImGui takes colour parts from 0 to 1, so a stored 51 becomes 0.2. The fixed 1.0
            // keeps the swatch solid whatever the alpha slider above it says.
            const ImVec4 colour(model_.Value(SettingId::WindowRed) / 255.0f,
                                model_.Value(SettingId::WindowGreen) / 255.0f,
                                model_.Value(SettingId::WindowBlue) / 255.0f, 1.0f);
            ImGui::ColorButton("##tint", colour, ImGuiColorEditFlags_NoTooltip,
                               {40 * scale, 20 * scale});
            ImGui::SameLine();
            if (ImGui::Button(std::string(SettingsTexts::kWindowDefault).c_str()))
                model_.PressWindowDefault();
        }
    }
    if (page == SettingsPage::Text) DrawTextExtras(scale);
    if (page == SettingsPage::Copyright) {
        // The text goes through "%s" so that a percent sign in it is not read as a format.
        ImGui::TextWrapped("%s", Utf8(SettingsTexts::kCopyrightLead).c_str());
        ImGui::TextWrapped("%s", Utf8(SettingsTexts::kVorbisNotice).c_str());
    }
}

void SettingsDialogView::DrawTextExtras(float scale) {
    GroupTitle(Utf8(SettingsTexts::kFontList).c_str());
    ImGui::SetNextItemWidth(260 * scale);
    if (ImGui::BeginCombo("##font", Utf8(model_.FontName()).c_str())) {
        // Names are compared and handed back in the model's own encoding; the UTF-8 form is for
        // display alone.
        for (const std::string& name : model_.FontNames()) {
            const bool selected = name == model_.FontName();
            if (ImGui::Selectable(Utf8(name).c_str(), selected)) model_.SetFontName(name);
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    ImGui::TextWrapped("%s", Utf8(SettingsTexts::kFontNote).c_str());

    // The sample line, typed as the story would type it now.
    GroupTitle(Utf8(SettingsTexts::kAutoSpeedPreview).c_str());
    const std::string sample = Utf8(kSampleLine);
    // The sample is made of two-byte Shift-JIS characters: 32 bytes give 16. A single-byte
    // character in it would upset both this count and the cut by three below.
    const int characters = static_cast<int>(kSampleLine.size() / 2);
    // The settings are read again each frame, so a moved slider acts on the running sample without
    // restarting it. With 5 characters due, the first 15 bytes of the UTF-8 text are shown.
    const TextSpeedPreviewFrame frame =
        PreviewTextSpeed(characters, model_.Value(SettingId::Delay) == 0,
                         model_.Value(SettingId::AutoSpeed), WallMs() - previewStartMs_);
    // Each character of the sample is three bytes of UTF-8.
    const std::string shown = sample.substr(0, static_cast<std::size_t>(frame.characters) * 3);
    ImGui::TextUnformatted(shown.empty() ? " " : shown.c_str());
}

void SettingsDialogView::DrawClient(float scale) {
    const float clientTop = ImGui::GetCurrentWindow()->TitleBarHeight();
    ImGui::SetCursorPos({8 * scale, clientTop + 6 * scale});
    ImGui::BeginChild("##pages", {391 * scale, 290 * scale});
    // A model page that differs from the last reported one was chosen by the model, not by a click
    // on a tab. It stays pending until ImGui really opens that tab.
    if (model_.Page() != reportedPage_) pendingPage_ = model_.Page();
    if (ImGui::BeginTabBar("##settings")) {
        for (const SettingsPage page : {SettingsPage::System, SettingsPage::Sound,
                                        SettingsPage::Text, SettingsPage::Copyright}) {
            // A page the model chose is brought to the front; ImGui shows it
            // from the next frame on.
            const ImGuiTabItemFlags flags =
                pendingPage_ == page ? ImGuiTabItemFlags_SetSelected : ImGuiTabItemFlags_None;
            if (ImGui::BeginTabItem(Utf8(SettingsTexts::Page(page)).c_str(), nullptr, flags)) {
                // A restarted sample shows the new speed from its start.
                if (page != shownPage_) previewStartMs_ = WallMs();
                shownPage_ = page;
                if (pendingPage_ == page) pendingPage_.reset();
                // While a page is pending, the old tab may still be open for a frame. Reporting it
                // then would overwrite the model's choice: with Sound pending and System still
                // drawn, the model would be sent back to System.
                if (!pendingPage_) {
                    model_.ShowPage(page);
                    reportedPage_ = page;
                }
                DrawPage(page, scale);
                ImGui::EndTabItem();
            }
        }
        ImGui::EndTabBar();
    }
    // EndChild is due whatever BeginChild returned, unlike EndTabBar, EndTabItem and EndCombo,
    // which are called only after a true Begin.
    ImGui::EndChild();
    // The button ends at 315 + 84 = 399, level with the right edge of the page area at 8 + 391.
    ImGui::SetCursorPos({315 * scale, clientTop + 304 * scale});
    if (ImGui::Button(Utf8(SettingsTexts::kClose).c_str(), {84 * scale, 24 * scale}))
        model_.Close();
}

void SettingsDialogView::OnReturn() {
    // Edits have already reached the model one by one, so closing has nothing left to collect.
    model_.Close();
}

}  // namespace varnok
