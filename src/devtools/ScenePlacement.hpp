#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnok {

// Where a picture chosen in the script editor's browser goes: the
// background, the one sprite, the left and right of two, or the three of
// three. The fields compose the command the editor inserts.
enum class Placement : std::uint8_t {
    Background,
    One,
    Left,
    Right,
    ThreeLeft,
    ThreeCentre,
    ThreeRight,
};
inline constexpr int kPlacements = 7;

class ScenePlacement {
  public:
    // The fields from the scene as it stands: its background, and its
    // sprites split into the group of their number (none chooses the
    // background).
    void FillFromScene(std::string_view background, std::string_view spriteList);

    Placement Chosen() const { return chosen_; }
    void Choose(Placement placement);
    const std::string& Field(Placement placement) const {
        return fields_[static_cast<std::size_t>(placement)];
    }

    // A left click on a picture: the chosen field takes its name and the
    // command box is composed from the chosen group.
    void Take(std::string_view name);

    // The command box (Shift-JIS); it can also be typed into.
    std::string command;

    // What the scene preview shows: the background field, and the names of
    // the sprite group last chosen joined by ",".
    const std::string& Background() const { return Field(Placement::Background); }
    std::string SpriteList() const;

  private:
    std::array<std::string, kPlacements> fields_;
    Placement chosen_ = Placement::Background;
    // 1, 2 or 3: the sprite group the preview and the command use.
    int spriteGroup_ = 0;
};

}  // namespace varnok
