#pragma once

#include <array>
#include <cstdint>

#include "core/Surface.hpp"
#include "script/ChoiceLines.hpp"
#include "script/format/ClickMapScript.hpp"

namespace varnok {

// The choices being shown, by select or by a click map. Choice numbers
// count from 1; arrays are indexed by number - 1.
struct ChoiceList {
    int count = 0;
    std::array<ChoiceText, kChoiceLimit> texts;  // for a click map: the area labels
    std::array<std::int32_t, kChoiceLimit> targets{};
    std::int32_t endOffset = 0;
    std::int32_t commandOffset = 0;  // the line that showed the choices: where a save resumes
    int highlighted = 0;             // 1 .. count; 0 none; -1 right after the list was shown

    // Window mode.
    int listTop = 0, listLeft = 0, buttonWidth = 0, buttonHeight = 0;
    // Full-screen text mode and click maps.
    std::array<Rect, kChoiceLimit> rectangles{};

    // Click maps.
    std::array<ClickArea, kChoiceLimit> areas{};
    std::array<Rect, kChoiceLimit> labelBoxes{};  // height 24
    std::array<bool, kChoiceLimit> enabled{};
    int cursor = 0;  // the cursor number shown (0 the normal one)
    int pendingChoice = 0;
    int pendingTicks = 0;

    // The target of choice `number`, or the end offset when it has none.
    std::int32_t TargetOf(int number) const {
        if (number < 1 || number > count) return endOffset;
        const std::int32_t target = targets[static_cast<std::size_t>(number - 1)];
        return target < 0 ? endOffset : target;
    }
};

// The choice under (x, y) in window mode: the list's rows between x 196 and
// 603 whatever the button's width; 0 for none.
int WindowChoiceAt(const ChoiceList& list, int x, int y);
// The first choice whose rectangle strictly contains (x, y), or 0.
int RectangleChoiceAt(const ChoiceList& list, int x, int y);

constexpr int kChoiceRecordSize = 4096;

// The choices taken since recording began (S151 to S153 say how far it
// goes), for replaying a scene.
using ChoiceRecord = std::array<std::uint8_t, kChoiceRecordSize>;

}  // namespace varnok
