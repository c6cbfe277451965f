#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogModel.hpp"
#include "ui/SettingsControls.hpp"

namespace varnok {

struct GameConfig;
struct PlayerSettings;

// What the settings dialog changes outside itself. The engine implements it.
class SettingsDialogHost {
  public:
    virtual ~SettingsDialogHost() = default;
    // Writes one value of the settings key (Shift-JIS text for FontName).
    virtual void StoreInteger(std::string_view name, int value) = 0;
    virtual void StoreText(std::string_view name, std::string_view value) = 0;
    // The sound device's overall level (never stored) and the slot levels.
    virtual void SetMasterVolume(int volume) = 0;
    virtual void ApplyVolumes() = 0;
    // Music was switched on or off.
    virtual void RestartMusic() = 0;
    // The font face, weight, size or smoothing changed.
    virtual void ApplyFont() = 0;
    // The button beside the voice volume.
    virtual void PlayVoiceSample() = 0;
    // The speed auto mode uses (S027, and the running speed while it is on).
    virtual void SetAutoSpeed(int speed) = 0;
    // A value variable the scene-variant preferences are kept in.
    virtual void SetValueVariable(int index, int value) = 0;
};

// The settings dialog "設定": tabbed pages of radio groups, check boxes,
// track bars, a font list and buttons. Every control shows the engine's
// current setting when the dialog opens. Most changes take effect at once
// (the engine's settings are updated and the value stored); the screen
// mode, graphics mode and typing speed are only stored and are read back by
// the engine when the dialog closes. The master volume is applied but never
// stored.
class SettingsDialog final : public DialogModel {
  public:
    struct Opening {
        int masterVolume = 0;
        int autoSpeed = 4;                   // S027
        std::array<int, 3> sceneVariants{};  // V200 .. V202
        bool configScreenAvailable = false;  // the configuration screen's base picture exists
        std::vector<std::string> fontNames;  // Shift-JIS, as the font list offers them
    };

    SettingsDialog(PlayerSettings& settings, const GameConfig& config, SettingsDialogHost& host,
                   Opening opening);

    std::string_view Title() const override;
    int ClientWidth() const override { return 407; }
    int ClientHeight() const override { return 336; }
    bool Done() const override { return done_; }
    // Return and Escape close the dialog like "閉じる": what was changed
    // has taken effect already and stays.
    void Accept() override { Close(); }
    void Cancel() override { Close(); }
    void Close() { done_ = true; }

    // A headless run drives the dialog from its input file (see
    // TakeInput): it stays open until the file closes it.
    bool DrivenByInput() const override { return true; }
    void TakeInput(const InputEvent& event) override;

    // The controls, by what they set. Values are as stored (the text
    // window's colours and opacity 0 .. 255, volumes -3000 .. 0); a value
    // outside the control's range is clamped first.
    int Value(SettingId id) const { return values_[Index(id)]; }
    void Set(SettingId id, int value);
    // Whether the control is shown (some are kept hidden, as in the game).
    bool Visible(SettingId id) const;

    // The font list and the selected font (Shift-JIS).
    std::span<const std::string> FontNames() const { return fontNames_; }
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string_view sjisName);

    // The page shown; the view follows a page chosen here.
    SettingsPage Page() const { return page_; }
    void ShowPage(SettingsPage page) { page_ = page; }

    // The buttons.
    void PressVoiceSample();
    // "Default": the text window's colours and opacity back to the game's.
    void PressWindowDefault();

    // Set once a control changed the font or the text window's colours; the
    // engine rebuilds the text window when the dialog closes only then.
    bool TextSettingsChanged() const { return textSettingsChanged_; }

  private:
    static std::size_t Index(SettingId id) { return static_cast<std::size_t>(id); }
    void Effect(SettingId id, int value);
    // Applies one line typed in a headless run: "NAME=VALUE" or "NAME".
    void RunTypedCommand(std::string_view line);

    PlayerSettings& settings_;
    const GameConfig& config_;
    SettingsDialogHost& host_;
    std::array<int, kSettingCount> values_{};
    std::vector<std::string> fontNames_;
    std::string fontName_;
    bool configScreenAvailable_ = false;
    SettingsPage page_ = SettingsPage::System;
    bool textSettingsChanged_ = false;
    bool done_ = false;
    std::string typed_;  // Shift-JIS, the line being typed in a headless run
};

}  // namespace varnok
