/*
 * Maps picture names to fields by placement and composes the scene command from them.
 * FillFromScene loads the fields from a scene, Choose picks the one to fill, and Take stores a
 * name there and rewrites the command. spriteGroup_ is kept apart from the chosen field, so that
 * sprites stay in the preview while the background is being changed.
 */
#include "devtools/ScenePlacement.hpp"

#include <vector>

namespace varnok {

namespace {

// The group number equals the number of sprites placed together, with 0 for the background.
int GroupOf(Placement placement) {
    switch (placement) {
        case Placement::Background:
            return 0;
        case Placement::One:
            return 1;
        case Placement::Left:
        case Placement::Right:
            return 2;
        default:
            return 3;
    }
}

std::vector<std::string> SplitNames(std::string_view list) {
    std::vector<std::string> names;
    if (list.empty()) return names;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        names.emplace_back(list.substr(start, comma == list.npos ? list.npos : comma - start));
        if (comma == list.npos) return names;
        start = comma + 1;
    }
}

}  // namespace

void ScenePlacement::FillFromScene(std::string_view background, std::string_view spriteList) {
    fields_ = {};
    fields_[static_cast<std::size_t>(Placement::Background)] = background;
    std::vector<std::string> names = SplitNames(spriteList);
    // Empty names at the end don't count as sprites, so "A,," is a single one. An empty name in
    // front stays, so ",B" keeps B on the right.
    while (!names.empty() && names.back().empty())
        names.pop_back();
    switch (names.size()) {
        case 0:
            chosen_ = Placement::Background;
            spriteGroup_ = 0;
            return;
        case 1:
            fields_[static_cast<std::size_t>(Placement::One)] = names[0];
            chosen_ = Placement::One;
            break;
        case 2:
            fields_[static_cast<std::size_t>(Placement::Left)] = names[0];
            fields_[static_cast<std::size_t>(Placement::Right)] = names[1];
            chosen_ = Placement::Left;
            break;
        default:
            // The editor places at most three; a fourth sprite is left out.
            fields_[static_cast<std::size_t>(Placement::ThreeLeft)] = names[0];
            fields_[static_cast<std::size_t>(Placement::ThreeCentre)] = names[1];
            fields_[static_cast<std::size_t>(Placement::ThreeRight)] = names[2];
            chosen_ = Placement::ThreeLeft;
            break;
    }
    spriteGroup_ = GroupOf(chosen_);
}

void ScenePlacement::Choose(Placement placement) {
    chosen_ = placement;
    // Choosing the background leaves the group alone; SpriteList would otherwise turn empty.
    if (GroupOf(placement) != 0) spriteGroup_ = GroupOf(placement);
}

void ScenePlacement::Take(std::string_view name) {
    // Fields of other groups keep their names, so going back to a group brings its earlier sprites
    // back.
    fields_[static_cast<std::size_t>(chosen_)] = name;
    if (chosen_ == Placement::Background) {
        command = "@bg " + std::string(name);
        return;
    }
    spriteGroup_ = GroupOf(chosen_);
    // The whole group is written, not just the new name: with A on the left, taking B for the
    // right gives "@spr A,B".
    command = "@spr " + SpriteList();
}

std::string ScenePlacement::SpriteList() const {
    const auto field = [this](Placement placement) { return Field(placement); };
    switch (spriteGroup_) {
        case 1:
            return field(Placement::One);
        case 2:
            // An unfilled field still gets its comma, so each name keeps its position.
            return field(Placement::Left) + "," + field(Placement::Right);
        case 3:
            return field(Placement::ThreeLeft) + "," + field(Placement::ThreeCentre) + "," +
                   field(Placement::ThreeRight);
        default:
            return {};
    }
}

}  // namespace varnok
