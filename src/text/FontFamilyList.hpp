#pragma once

#include <string>
#include <vector>

namespace varnok {

// The installed font families a player may pick the story text's face from.
class FontFamilyList {
  public:
    virtual ~FontFamilyList() = default;
    // Shift-JIS family names, sorted, each once.
    virtual std::vector<std::string> JapaneseFamilies() = 0;
};

// The families fontconfig knows that have a Japanese name or cover Japanese,
// each under its Japanese name when it has one. Names beginning with "@"
// (vertical-writing faces) and names Shift-JIS cannot hold are left out.
class FontconfigFamilyList final : public FontFamilyList {
  public:
    std::vector<std::string> JapaneseFamilies() override;
};

}  // namespace varnok
