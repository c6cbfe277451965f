#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/FixedText.hpp"
#include "state/Variables.hpp"

namespace varnok {

class ExpressionEvaluator;

constexpr int kChoiceLimit = 32;
using ChoiceText = FixedText<64>;

// One "{" line of a choice block as written: whether its condition held,
// its text (a string slot's when it names one) and where its branch starts.
struct ChoiceLine {
    bool conditionHeld = true;
    bool tooLong = false;  // the text had 64 bytes or more
    ChoiceText text;
    std::int32_t target = 0;  // the line after the "{" line
};

// The choice block after a select or clickmap command: its "{" lines, at
// most 32, and the closing "}" line where the script goes on when no choice
// is applied.
struct ChoiceBlock {
    std::array<ChoiceLine, kChoiceLimit> lines;
    int count = 0;
    std::int32_t endOffset = 0;
};

// Reads the block from `from` (the line after the command) in `script`
// (NUL-separated lines). Conditions are evaluated; a block with no "}" line
// ends at the end of the script.
ChoiceBlock ReadChoiceBlock(std::string_view script, std::int32_t from,
                            ExpressionEvaluator& evaluator,
                            const std::array<StringSlot, kStringSlotCount>& strings);

}  // namespace varnok
