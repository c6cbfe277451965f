#include "ui/PlayerNameDialog.hpp"

#include <utility>

#include "core/ShiftJis.hpp"

namespace varnok {

PlayerNameDialog::PlayerNameDialog(StringSlot& familySlot, StringSlot& givenSlot, Names defaults,
                                   StoreNames store)
    : familySlot_(familySlot),
      givenSlot_(givenSlot),
      defaults_(std::move(defaults)),
      store_(std::move(store)),
      family_(familySlot.View()),
      given_(givenSlot.View()) {}

bool PlayerNameDialog::IsValidPart(std::string_view text) {
    // A dangling lead byte at the end is no two-byte character either, so the
    // length must be even as well.
    if (text.empty() || text.size() > 8 || text.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (!sjis::IsLeadByte(static_cast<std::uint8_t>(text[i]))) return false;
    return true;
}

bool PlayerNameDialog::SetFamilyNameUtf8(std::string_view utf8Text) {
    auto converted = sjis::FromUtf8(utf8Text);
    if (!converted) return false;
    family_ = std::move(*converted);
    return true;
}

bool PlayerNameDialog::SetGivenNameUtf8(std::string_view utf8Text) {
    auto converted = sjis::FromUtf8(utf8Text);
    if (!converted) return false;
    given_ = std::move(*converted);
    return true;
}

void PlayerNameDialog::PressDefault() {
    family_ = defaults_.family;
    given_ = defaults_.given;
    ++revision_;
}

void PlayerNameDialog::PressOk() {
    if (done_) return;
    if (!IsValidPart(family_)) {
        family_ = familySlot_.View();
        ++revision_;
        return;
    }
    familySlot_.Assign(family_);
    if (!IsValidPart(given_)) {
        given_ = givenSlot_.View();
        ++revision_;
        // The given-name line is hidden: when the slot's own text fails the
        // check (a game whose default given name is empty), no press of OK
        // could ever pass, so that text is kept as it is instead.
        if (kGivenNameVisible || IsValidPart(given_)) return;
    }
    givenSlot_.Assign(given_);
    if (store_) store_(familySlot_.View(), givenSlot_.View());
    done_ = true;
}

}  // namespace varnok
