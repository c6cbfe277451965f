#pragma once

#include <string>
#include <string_view>

#include "platform/DialogModel.hpp"

namespace varnok {

// The recollection slot's name: one edit line of at most 36 characters.
// OK keeps the text cut to 30 bytes (15 full-width characters); Cancel
// gives back the text the dialog was shown with.
class SlotNameDialog final : public DialogModel {
  public:
    // "回想スロット"
    static constexpr std::string_view kCaption = "\x89\xf1\x91\x7a\x83\x58\x83\x8d\x83\x62\x83\x67";
    // "回想スロットに名前を付けます（全角１５文字まで）"
    static constexpr std::string_view kPrompt =
        "\x89\xf1\x91\x7a\x83\x58\x83\x8d\x83\x62\x83\x67\x82\xc9\x96\xbc\x91\x4f\x82\xf0\x95\x74"
        "\x82\xaf\x82\xdc\x82\xb7\x81\x69\x91\x53\x8a\x70\x82\x50\x82\x54\x95\xb6\x8e\x9a\x82\xdc"
        "\x82\xc5\x81\x6a";
    static constexpr std::string_view kOkLabel = "OK";
    static constexpr std::string_view kCancelLabel = "Cancel";
    static constexpr std::size_t kMaxCharacters = 36;
    static constexpr std::size_t kMaxNameBytes = 30;

    explicit SlotNameDialog(std::string_view name) : remembered_(name), text_(name) {}

    std::string_view Title() const override { return kCaption; }
    int ClientWidth() const override { return 320; }
    int ClientHeight() const override { return 96; }
    bool Done() const override { return done_; }
    void Accept() override { PressOk(); }
    void Cancel() override { PressCancel(); }

    // The edit line (Shift-JIS); longer text is cut to 36 characters.
    const std::string& Text() const { return text_; }
    void SetText(std::string_view sjisText);
    // Typed text as UTF-8; false (the line keeps its text) when a character
    // has no Shift-JIS form.
    bool SetTextUtf8(std::string_view utf8Text);

    void PressOk();
    void PressCancel();
    // Whether OK closed the dialog.
    bool Accepted() const { return accepted_; }

  private:
    std::string remembered_;
    std::string text_;
    bool done_ = false;
    bool accepted_ = false;
};

}  // namespace varnok
