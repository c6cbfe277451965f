/*
 * Holds the value of each settings control and carries changes to the engine's settings and the
 * host. A change runs through Set, which clamps it, stores it, updates the live field and then
 * calls Effect for the host's reaction; the font name has its own path in SetFontName. The buttons
 * and the typed commands of a headless run end in these same methods. The constructor fills the
 * values directly, so opening the dialog stores nothing and calls no host method. Closing only
 * marks the dialog as done, because there is nothing left to apply or undo here.
 */
#include "ui/SettingsDialog.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/ShiftJis.hpp"
#include "platform/InputEvent.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/format/GameConfig.hpp"

namespace varnok {

namespace {

// The engine's setting a control edits at once, or nullptr for the controls
// that are only stored (read back when the dialog closes) or kept elsewhere.
int* LiveField(PlayerSettings& s, SettingId id) {
    // Both the constructor and Set use this mapping, so a control given a case here is read at
    // opening and written on change without further code. The pointer leads into the caller's
    // settings and is used at once, not kept.
    switch (id) {
        case SettingId::Seen:
            return &s.seen;
        case SettingId::BreakOnSelect:
            return &s.breakOnSelect;
        case SettingId::MemorySave:
            return &s.memorySaveMode;
        case SettingId::RightClick:
            return &s.rightClickMode;
        case SettingId::Wheel:
            return &s.wheelMode;
        case SettingId::CtrlShift:
            return &s.swapShiftAndCtrl;
        case SettingId::EffectCut:
            return &s.effectCut;
        case SettingId::ConfigMode:
            return &s.configMode;
        case SettingId::Music:
            return &s.musicEnabled;
        case SettingId::Voices:
            return &s.voicesEnabled;
        case SettingId::Effects:
            return &s.soundEffectsEnabled;
        case SettingId::MaleVoices:
            return &s.voicesEnabled2;
        case SettingId::MusicVolume:
            // The volume array has its own order: voices at 0, effects at 1, music at 2.
            return &s.volumes[2];
        case SettingId::VoiceVolume:
            return &s.volumes[0];
        case SettingId::EffectVolume:
            return &s.volumes[1];
        case SettingId::VoiceThrough:
            return &s.voiceThrough;
        case SettingId::Category0:
        case SettingId::Category1:
        case SettingId::Category2:
        case SettingId::Category3:
        case SettingId::Category4:
            // Relies on the five category enumerators being consecutive and in array order:
            // Category2 gives index 2.
            return &s.effectCategories[static_cast<std::size_t>(id) -
                                       static_cast<std::size_t>(SettingId::Category0)];
        case SettingId::Bold:
            return &s.fontBold;
        case SettingId::Smoothing:
            return &s.fontSmoothing;
        case SettingId::FontSize:
            return &s.fontSize;
        case SettingId::WindowRed:
            return &s.windowRed;
        case SettingId::WindowGreen:
            return &s.windowGreen;
        case SettingId::WindowBlue:
            return &s.windowBlue;
        case SettingId::WindowAlpha:
            return &s.windowAlpha;
        case SettingId::WindowAlpha2:
            return &s.windowAlpha2;
        default:
            return nullptr;
    }
}

int Clamp(const ControlSpec& control, int value) {
    return std::clamp(value, control.min, control.max);
}

}  // namespace

SettingsDialog::SettingsDialog(PlayerSettings& settings, const GameConfig& config,
                               SettingsDialogHost& host, Opening opening)
    : settings_(settings),
      config_(config),
      host_(host),
      fontNames_(std::move(opening.fontNames)),
      fontName_(settings.fontName),
      configScreenAvailable_(opening.configScreenAvailable) {
    // Filling the controls runs none of their effects.
    for (const ControlSpec& control : SettingsControls()) {
        // Controls without a live field start at 0; the lines after the loop replace that for
        // those whose value comes from elsewhere.
        int value = 0;
        if (int* field = LiveField(settings_, control.id)) value = *field;
        values_[Index(control.id)] = value;
    }
    values_[Index(SettingId::ScreenMode)] = settings.screenMode;
    values_[Index(SettingId::GraphicsMode)] = settings.graphicsMode;
    // The control is only on or off, so any nonzero delay shows as 1.
    values_[Index(SettingId::Delay)] = settings.delay != 0 ? 1 : 0;
    values_[Index(SettingId::MasterVolume)] = opening.masterVolume;
    values_[Index(SettingId::AutoSpeed)] = opening.autoSpeed;
    for (std::size_t i = 0; i < 3; ++i)
        values_[Index(SettingId::Variant1) + i] = opening.sceneVariants[i];
    // Clamping comes last so that it also covers the values from the opening data. Only the
    // dialog's copies are clamped; the engine's settings keep what they had.
    for (const ControlSpec& control : SettingsControls())
        values_[Index(control.id)] = Clamp(control, values_[Index(control.id)]);
    // The current font is always in the list, so that it shows selected.
    if (!fontName_.empty() &&
        std::find(fontNames_.begin(), fontNames_.end(), fontName_) == fontNames_.end())
        fontNames_.insert(fontNames_.begin(), fontName_);
}

std::string_view SettingsDialog::Title() const {
    return SettingsTexts::kCaption;
}

bool SettingsDialog::Visible(SettingId id) const {
    // This control depends on the configuration screen being available, and the hidden flag in its
    // table entry is not consulted.
    if (id == SettingId::ConfigMode) return configScreenAvailable_;
    return !SettingsControl(id).hidden;
}

void SettingsDialog::Set(SettingId id, int value) {
    const ControlSpec& control = SettingsControl(id);
    // Clamping before the comparison below means that a value beyond the limit counts as no change
    // when the control is already at that limit.
    value = Clamp(control, value);
    // The window's screen-mode group offers window and full screen only;
    // choosing "full screen" keeps a stored corner-window mode.
    if (id == SettingId::ScreenMode && value == 1 && values_[Index(id)] == 2) value = 2;
    // An unchanged value is neither stored nor acted on, so setting Music to its current state
    // does not restart it. Full screen chosen while mode 2 is stored also ends here, since the
    // value was turned back into 2.
    if (values_[Index(id)] == value) return;
    values_[Index(id)] = value;
    if (!control.storedAs.empty()) host_.StoreInteger(control.storedAs, value);
    // The field is written before Effect runs, because host calls such as ApplyVolumes and
    // ApplyFont receive no value of their own.
    if (int* field = LiveField(settings_, id)) *field = value;
    Effect(id, value);
}

void SettingsDialog::Effect(SettingId id, int value) {
    switch (id) {
        case SettingId::Music:
            host_.RestartMusic();
            break;
        case SettingId::MasterVolume:
            host_.SetMasterVolume(value);
            host_.ApplyVolumes();
            break;
        case SettingId::MusicVolume:
        case SettingId::VoiceVolume:
        case SettingId::EffectVolume:
            host_.ApplyVolumes();
            break;
        case SettingId::Bold:
        case SettingId::Smoothing:
        case SettingId::FontSize:
            host_.ApplyFont();
            // Nothing in the dialog clears this flag, so it stays set even if the control is put
            // back to its old value.
            textSettingsChanged_ = true;
            break;
        case SettingId::WindowRed:
        case SettingId::WindowGreen:
        case SettingId::WindowBlue:
        case SettingId::WindowAlpha:
        case SettingId::WindowAlpha2:
            textSettingsChanged_ = true;
            break;
        case SettingId::AutoSpeed:
            host_.SetAutoSpeed(value);
            break;
        case SettingId::Variant1:
        case SettingId::Variant2:
        case SettingId::Variant3:
            // The variants are consecutive enumerators, so their distance from Variant1 gives the
            // variable: Variant3 is 200 + 2 = 202.
            host_.SetValueVariable(200 + static_cast<int>(Index(id) - Index(SettingId::Variant1)),
                                   value);
            break;
        default:
            break;
    }
}

void SettingsDialog::SetFontName(std::string_view sjisName) {
    // An empty name is ignored, which also covers a typed "FontName" without a value. A name
    // missing from the font list is accepted.
    if (sjisName.empty() || sjisName == fontName_) return;
    fontName_ = sjisName;
    settings_.fontName = fontName_;
    host_.StoreText("FontName", fontName_);
    host_.ApplyFont();
    textSettingsChanged_ = true;
}

void SettingsDialog::PressVoiceSample() {
    host_.PlayVoiceSample();
}

void SettingsDialog::PressWindowDefault() {
    // Going through Set stores each value and marks the text settings as changed, but only for
    // those that differ from the default. WindowAlpha2 is left as it is.
    Set(SettingId::WindowRed, config_.textWindowRed);
    Set(SettingId::WindowGreen, config_.textWindowGreen);
    Set(SettingId::WindowBlue, config_.textWindowBlue);
    Set(SettingId::WindowAlpha, config_.textWindowAlpha);
}

void SettingsDialog::TakeInput(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Close:
            Close();
            break;
        case InputEvent::Kind::KeyDown:
            if (event.key == Key::Escape) Close();
            break;
        case InputEvent::Kind::Character:
            if (event.character == '\r' || event.character == '\n') {
                // Return has two meanings: on an empty line it closes the dialog, after typed text
                // it runs the command and leaves the dialog open.
                if (typed_.empty()) {
                    Close();
                } else {
                    RunTypedCommand(typed_);
                    // The command receives a view of this string, so it may be cleared only after
                    // the call.
                    typed_.clear();
                }
            } else if (event.character == 0x1B) {
                Close();
            } else if (event.character == 0x08) {
                if (!typed_.empty()) typed_.pop_back();
            } else if (event.character > 0xFF) {
                // A double-byte character arrives as one code and is split with the lead byte
                // first: 0x835A adds 0x83 and then 0x5A.
                typed_ += static_cast<char>(event.character >> 8);
                typed_ += static_cast<char>(event.character & 0xFF);
            } else if (event.character >= 0x20) {
                // Control codes below 0x20 not handled above are dropped.
                typed_ += static_cast<char>(event.character);
            }
            break;
        default:
            break;
    }
}

void SettingsDialog::RunTypedCommand(std::string_view line) {
    const std::size_t equals = line.find('=');
    // Without an equals sign the count is npos, and the name is the whole line. Only the first
    // sign splits, so "FontName=A=B" asks for the font "A=B".
    const std::string_view name = line.substr(0, equals);
    const std::string_view argument =
        equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
    // These three names are not controls, so they are matched before the lookup in the control
    // table.
    if (sjis::EqualsIgnoreCase(name, "FontName")) {
        SetFontName(argument);
        return;
    }
    if (sjis::EqualsIgnoreCase(name, "VoiceTest")) {
        PressVoiceSample();
        return;
    }
    if (sjis::EqualsIgnoreCase(name, "Default")) {
        PressWindowDefault();
        return;
    }
    const ControlSpec* control = SettingsControlNamed(name);
    if (!control) return;
    int value = 0;
    const char* end = argument.data() + argument.size();
    const auto [rest, error] = std::from_chars(argument.data(), end, value);
    // The whole argument must be a number that fits an int: "-500" passes, while "12x", "+5", an
    // empty argument or an overflowing number leaves the setting unchanged. Numbers outside the
    // control's range do pass and are clamped by Set.
    if (error != std::errc{} || rest != end) return;
    Set(control->id, value);
}

}  // namespace varnok
