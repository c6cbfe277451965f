#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace varnok {

// What each control of the settings dialog sets.
enum class SettingId : std::uint8_t {
    ScreenMode,     // SMode
    GraphicsMode,   // GMode
    Delay,          // Delay
    Seen,           // Seen
    BreakOnSelect,  // BreakonSelect
    MemorySave,     // MemorySaveMode
    RightClick,     // RC_MODE
    Wheel,          // WHEEL_MODE
    CtrlShift,      // CS_SWAP
    EffectCut,      // EFX_CUT
    ConfigMode,     // CONFIG_MODE
    Music,          // BGM_ENA
    Voices,         // CV1
    Effects,        // SE_ENA
    MaleVoices,     // CV2
    MasterVolume,   // not stored
    MusicVolume,    // Vol3
    VoiceVolume,    // Vol1
    EffectVolume,   // Vol2
    VoiceThrough,   // CV_THROUGH
    Category0,      // SE0 .. SE4
    Category1,
    Category2,
    Category3,
    Category4,
    Bold,          // FONTBold
    Smoothing,     // FONTAA
    FontSize,      // FONTSIZE
    WindowRed,     // TXBG_R
    WindowGreen,   // TXBG_G
    WindowBlue,    // TXBG_B
    WindowAlpha,   // TXBG_A
    WindowAlpha2,  // TXBG_A2
    AutoSpeed,     // S027
    HighQualityMovie,
    Variant1,  // V200 .. V202
    Variant2,
    Variant3,
};
constexpr std::size_t kSettingCount = static_cast<std::size_t>(SettingId::Variant3) + 1;

enum class SettingsPage : std::uint8_t { System, Sound, Text, Copyright, Game, Variants };
constexpr std::size_t kSettingsPageCount = 6;

enum class ControlKind : std::uint8_t {
    Radio,   // one of `items`
    Check,   // 0 or 1
    Slider,  // min .. max
    Spin,    // min .. max, typed or stepped
};

// One control of the dialog: where it is, how it looks, what it stores.
// Texts are Shift-JIS.
struct ControlSpec {
    SettingId id;
    SettingsPage page;
    ControlKind kind;
    std::string_view caption;
    std::array<std::string_view, 5> items{};
    int itemCount = 0;
    std::string_view storedAs;  // the settings value; empty when not stored
    int min = 0, max = 1;
    bool hidden = false;
    // The group box the control sits in, if any.
    std::string_view group{};
};

// Every control, in the order of their pages.
std::span<const ControlSpec> SettingsControls();
const ControlSpec& SettingsControl(SettingId id);
// Finds a control by its stored name (or, for the unstored ones, by the
// name the state dump gives them), without regard to case.
const ControlSpec* SettingsControlNamed(std::string_view name);
// The name the state dump and the headless input use for the control.
std::string_view SettingsControlName(SettingId id);

// The pages' tab captions, the dialog's caption and its other texts.
struct SettingsTexts {
    static std::string_view Page(SettingsPage page);
    static constexpr std::string_view kCaption = "\x90\xdd\x92\xe8" /* 設定 */;
    static constexpr std::string_view kClose = "\x95\xc2\x82\xb6\x82\xe9" /* 閉じる */;
    static constexpr std::string_view kVoiceSample = "\x83{\x83\x43\x83X" /* ボイス */;
    static constexpr std::string_view kWindowDefault = "Default";
    static constexpr std::string_view kOutputGroup = "\x89\xb9\x90\xba\x8fo\x97\xcd" /* 音声出力 */;
    static constexpr std::string_view kVolumeGroup =
        "\x83{\x83\x8a\x83\x85\x81[\x83\x80" /* ボリューム */;
    static constexpr std::string_view kWindowGroup =
        "\x83\x65\x83L\x83X\x83g\x94w\x8ci" /* テキスト背景 */;
    static constexpr std::string_view kWindowSliders =
        "R       G       B        \x93\xa7\x89\xdf" /* R       G       B        透過 */;
    static constexpr std::string_view kFontList =
        "\x83t\x83H\x83\x93\x83g\x8ew\x92\xe8(\x81\xa6)" /* フォント指定(※) */;
    static constexpr std::string_view kFontNote =
        "\x81\xa6. "
        "\x96\xe2\x91\xe8\x82\xaa\x90\xb6\x82\xb8\x82\xe9\x8f\xea\x8d\x87\x81\x41readme.txt "
        "\x82\xf0\x82\xb2\x8am\x94\x46\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42" /* ※.
                                                                                   問題が生ずる場合、readme.txt
                                                                                   をご確認ください。
                                                                                 */
        ;
    static constexpr std::string_view kCopyrightLead =
        "\x96{"
        "\x90\xbb\x95i\x82\xcd\x88\xc8\x89\xba\x82\xcc\x8bZ\x8fp\x8by\x82\xd1\x92\x98\x8d\xec\x95"
        "\xa8\x82\xf0\x97\x98\x97p\x82\xb5\x82\xc4\x82\xa8\x82\xe8\x82\xdc\x82\xb7" /* 本製品は以下の技術及び著作物を利用しております
                                                                                     */
        ;
    static constexpr std::string_view kVorbisNotice =
        "Ogg Vorbis: Copyright (c) 2002-2008 Xiph.org Foundation";
    static constexpr std::string_view kAutoSpeedPreview =
        "\x95\x5c\x8e\xa6\x82\xcc\x8am\x94\x46" /* 表示の確認 */;
};

}  // namespace varnok
