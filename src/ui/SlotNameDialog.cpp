#include "ui/SlotNameDialog.hpp"

#include "core/ShiftJis.hpp"

namespace varnok {

void SlotNameDialog::SetText(std::string_view text) {
    // Characters, not bytes: a two-byte character counts once.
    std::size_t at = 0, characters = 0;
    while (at < text.size() && characters < kMaxCharacters) {
        const bool lead = sjis::IsLeadByte(static_cast<std::uint8_t>(text[at]));
        at += lead && at + 1 < text.size() ? 2 : 1;
        ++characters;
    }
    text_ = text.substr(0, at);
}

bool SlotNameDialog::SetTextUtf8(std::string_view utf8Text) {
    const auto converted = sjis::FromUtf8(utf8Text);
    if (!converted) return false;
    SetText(*converted);
    return true;
}

void SlotNameDialog::PressOk() {
    if (done_) return;
    // Cut on a character's edge, so that no half of a character is kept.
    text_ = sjis::CutToFit(text_, kMaxNameBytes);
    accepted_ = true;
    done_ = true;
}

void SlotNameDialog::PressCancel() {
    if (done_) return;
    text_ = remembered_;
    done_ = true;
}

}  // namespace varnok
