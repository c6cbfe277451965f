/*
 * Collects the choices of one block from a script whose lines end in NUL. Lines starting with "{"
 * are choices, and the first "}" line after them closes the block. For the lines "{A", "x", "{B",
 * "}" read from offset 0, the targets are 3 and 8 and endOffset is 8.
 */
#include "script/ChoiceLines.hpp"

#include <algorithm>

#include "script/Expressions.hpp"

namespace varnok {

namespace {

std::size_t LineEnd(std::string_view text, std::size_t offset) {
    const std::size_t nul = text.find('\0', offset);
    return nul == std::string_view::npos ? text.size() : nul;
}

// The start of the next line at or after `from` whose first byte is `lead`,
// or the end of the script.
std::size_t NextLineStartingWith(std::string_view text, std::size_t from, char lead) {
    // `from` has to be the start of a line, as the first byte tested is taken for a line's lead.
    // An empty line is just its NUL and is stepped over.
    for (std::size_t at = from; at < text.size(); at = LineEnd(text, at) + 1)
        if (text[at] == lead) return at;
    return text.size();
}

}  // namespace

ChoiceBlock ReadChoiceBlock(std::string_view script, std::int32_t from,
                            ExpressionEvaluator& evaluator,
                            const std::array<StringSlot, kStringSlotCount>& strings) {
    ChoiceBlock block;
    std::size_t position = static_cast<std::size_t>(
        std::clamp<std::int32_t>(from, 0, static_cast<std::int32_t>(script.size())));
    bool ended = false;
    for (int round = 0; round < kChoiceLimit; ++round) {
        const std::size_t open = NextLineStartingWith(script, position, '{');
        const std::size_t close = NextLineStartingWith(script, position, '}');
        // A "{" beyond the next "}" belongs to a later block. When neither is found both equal the
        // script's size, which ends the block there.
        if (open >= close) {
            block.endOffset = static_cast<std::int32_t>(close);
            ended = true;
            break;
        }
        const std::size_t end = LineEnd(script, open);
        std::string_view text = script.substr(open + 1, end - open - 1);
        position = std::min(end + 1, script.size());
        ChoiceLine& line = block.lines[static_cast<std::size_t>(block.count)];
        line = ChoiceLine{};
        line.target = static_cast<std::int32_t>(position);
        if (!text.empty() && text[0] == '(') {
            line.conditionHeld = evaluator.Condition(text);
            const std::size_t closing = text.find(')');
            // Without a closing parenthesis the choice keeps its condition but gets an empty text.
            text =
                closing == std::string_view::npos ? std::string_view{} : text.substr(closing + 1);
        }
        if (text.size() >= 1 && text[0] == '$') {
            // A "$" with no digit after it falls back to string slot 0, and whatever follows the
            // digit is ignored.
            const char digit = text.size() >= 2 ? text[1] : '0';
            const int slot = digit >= '0' && digit <= '9' ? digit - '0' : 0;
            line.text.Assign(strings[static_cast<std::size_t>(slot)].View());
        } else if (text.size() >= ChoiceText::kCapacity + 1) {
            line.tooLong = true;
        } else {
            line.text.Assign(text);
        }
        block.count += 1;
    }
    // Past 32 choices the block still ends at its "}" line.
    if (!ended)
        block.endOffset = static_cast<std::int32_t>(NextLineStartingWith(script, position, '}'));
    return block;
}

}  // namespace varnok
