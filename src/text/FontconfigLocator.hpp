#pragma once

#include "platform/FontLocator.hpp"

namespace varnok {

// The font files the backends ask for, found through fontconfig. Each call
// reads fontconfig's configuration afresh; callers keep what they load.
class FontconfigLocator final : public FontLocator {
  public:
    // fontconfig's sans-serif face for Japanese, then IPA Gothic, then the
    // other faces fontconfig sorts for Japanese sans-serif, best first.
    std::optional<std::vector<FontFile>> JapaneseSansFaces(std::u32string_view text,
                                                           std::string* error) override;
    // IPA Gothic, then IPA P Gothic, then the sans-serif face for Japanese.
    std::optional<FontFile> JapaneseGothicFace(std::u32string_view text) override;
};

}  // namespace varnok
