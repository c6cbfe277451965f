#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/DialogModel.hpp"
#include "state/Variables.hpp"

namespace varnok {

// The player-name dialog: the hero's family name in one edit line, the given
// name in a second one that the game keeps hidden. OK checks both parts and
// stores them in string slots 0 and 1 and in the settings; a part that fails
// the check gets its slot's old text back and the dialog stays open.
class PlayerNameDialog final : public DialogModel {
  public:
    struct Names {
        std::string family, given;  // Shift-JIS
    };
    // Called on a successful OK with the names now in the slots.
    using StoreNames = std::function<void(std::string_view family, std::string_view given)>;

    // "名前の変更"
    static constexpr std::string_view kCaption = "\x96\xbc\x91\x4f\x82\xcc\x95\xcf\x8d\x58";
    // "主人公の名前を入力してください。"
    static constexpr std::string_view kPrompt =
        "\x8e\xe5\x90\x6c\x8c\xf6\x82\xcc\x96\xbc\x91\x4f\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4"
        "\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";
    // "（全角４文字以内）"
    static constexpr std::string_view kLimitNote =
        "\x81\x69\x91\x53\x8a\x70\x82\x53\x95\xb6\x8e\x9a\x88\xc8\x93\xe0\x81\x6a";
    static constexpr std::string_view kOkLabel = "\x82\x6e\x82\x6a";  // "ＯＫ"
    // "デフォルト"
    static constexpr std::string_view kDefaultLabel = "\x83\x66\x83\x74\x83\x48\x83\x8b\x83\x67";
    static constexpr std::string_view kFamilyLabel = "\x90\xa9";  // "姓"
    static constexpr std::string_view kGivenLabel = "\x96\xbc";   // "名"

    // The edit lines start with the slots' texts.
    PlayerNameDialog(StringSlot& familySlot, StringSlot& givenSlot, Names defaults,
                     StoreNames store);

    std::string_view Title() const override { return kCaption; }
    int ClientWidth() const override { return 275; }
    int ClientHeight() const override { return 96; }
    bool Done() const override { return done_; }
    void Accept() override { PressOk(); }
    void Cancel() override { done_ = true; }

    // The edit lines. Only the family name is shown; the given name and the
    // two labels stay hidden, as the game has them.
    const std::string& FamilyName() const { return family_; }
    const std::string& GivenName() const { return given_; }
    static constexpr bool kGivenNameVisible = false;
    static constexpr bool kLabelsVisible = false;
    void SetFamilyName(std::string_view sjisText) { family_ = sjisText; }
    void SetGivenName(std::string_view sjisText) { given_ = sjisText; }
    // Typed text as UTF-8: refused (the edit keeps its text, false is
    // returned) when a character has no Shift-JIS form.
    bool SetFamilyNameUtf8(std::string_view utf8Text);
    bool SetGivenNameUtf8(std::string_view utf8Text);

    // The buttons.
    void PressDefault();
    void PressOk();

    // Grows whenever the dialog itself rewrites an edit line (the default
    // button, a refused part), so that a view knows to show the new text.
    std::uint32_t EditRevision() const { return revision_; }

    // 1 to 8 bytes, all of them two-byte Shift-JIS characters.
    static bool IsValidPart(std::string_view sjisText);

  private:
    StringSlot& familySlot_;
    StringSlot& givenSlot_;
    Names defaults_;
    StoreNames store_;
    std::string family_, given_;
    std::uint32_t revision_ = 0;
    bool done_ = false;
};

}  // namespace varnok
