/*
 * Works out what a credits roll shows and when, without drawing or sleeping itself. RollBlock
 * gathers the state left by the steps, PlaceRollBlock turns it and the measured widths into
 * positions, and the last two functions give the next sleep and the next fade level.
 */
#include "extras/format/CreditsRollLayout.hpp"

#include <algorithm>
#include <type_traits>

namespace varnok {

void RollBlock::Apply(const RollStep& step) {
    std::visit(
        [this](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, RollText>) {
                if (s.startsBlock) lines.clear();
                lines.push_back(s.line);
            } else if constexpr (std::is_same_v<T, RollWindow>) {
                rect = s;
            } else if constexpr (std::is_same_v<T, RollAlignment>) {
                alignment = s;
            }
        },
        step);
}

int RollBlockTop(const RollBlock& block) {
    if (!block.alignment.centreVertically) return 0;
    // Made signed before the subtraction, so a block taller than its rectangle gets a negative
    // top. With a height of 400, three lines of 32 start at (400 - 96) / 2 = 152 and twenty lines
    // at -120.
    const std::int64_t lines = static_cast<std::int64_t>(block.lines.size());
    return static_cast<int>((block.Height() - lines * block.lineHeight) / 2);
}

// Needs one width for each line of the block, since the top is worked out from block.lines but the
// places from lineWidths. In a width of 400 a line of 150 goes to x 125 when centred and 250 when
// right-aligned.
std::vector<RollLinePlace> PlaceRollBlock(const RollBlock& block, std::span<const int> lineWidths) {
    std::vector<RollLinePlace> places;
    const int top = RollBlockTop(block);
    for (std::size_t i = 0; i < lineWidths.size(); ++i) {
        RollLinePlace place;
        place.y = top + static_cast<int>(i) * block.lineHeight;
        switch (block.alignment.horizontal) {
            case RollAlignment::Horizontal::Left:
                place.x = 0;
                break;
            case RollAlignment::Horizontal::Centred:
                place.x = (block.Width() - lineWidths[i]) / 2;
                break;
            case RollAlignment::Horizontal::Right:
                place.x = block.Width() - lineWidths[i];
                break;
        }
        places.push_back(place);
    }
    return places;
}

RollSleep NextRollSleep(std::uint64_t nowMs, std::uint64_t deadlineMs) {
    // Tested first, because the unsigned subtraction below would wrap round once the deadline has
    // passed.
    if (nowMs >= deadlineMs) return {0, true};
    const std::uint64_t left = deadlineMs - nowMs;
    if (left < 100) return {left, true};
    return {100, false};
}

int NextRollFadeLevel(int level, int step, int frames) {
    const std::int64_t next = std::int64_t{level} + std::int64_t{step} * std::max(frames, 0);
    return static_cast<int>(std::min<std::int64_t>(next, 255));
}

}  // namespace varnok
