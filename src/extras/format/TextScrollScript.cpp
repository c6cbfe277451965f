/*
 * Parses the two scroll scripts with limits on their length, and computes which lines show at a
 * given offset. Both scrolls share Visible and differ only in pitch, lead and height. The line
 * limit of the end roll depends on its step time, so that time is read and capped before any
 * credit line is stored.
 */
#include "extras/format/TextScrollScript.hpp"

#include <algorithm>

#include "core/DataLines.hpp"
#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

// The lines of a column with `pitch`, whose first line starts at `lead`,
// that touch rows offset .. offset + height - 1.
LineRange Visible(int lineCount, std::int64_t offset, int pitch, int lead, int height) {
    const std::int64_t top = offset - lead, bottom = top + height;  // exclusive
    const std::int64_t first = std::max<std::int64_t>(0, top >= 0 ? top / pitch : 0);
    const std::int64_t last =
        std::min<std::int64_t>(lineCount, bottom <= 0 ? 0 : (bottom + pitch - 1) / pitch);
    if (last <= first) return {static_cast<int>(std::min<std::int64_t>(first, lineCount)), 0};
    return {static_cast<int>(first), static_cast<int>(last - first)};
}

bool StartsWithStar(std::string_view line) {
    return !line.empty() && line[0] == '*';
}

}  // namespace

std::vector<std::string> ParseTextScroll(std::span<const std::uint8_t> script,
                                         TextScrollLimits* limits) {
    std::vector<std::string> lines;
    TextScrollLimits left;
    for (const std::string_view line : DataLines(script)) {
        if (line == "}") break;
        if (lines.size() == kTextScrollMostLines) {
            // Reading goes on after the limit only to count the lines up to the "}".
            left.droppedLines += 1;
            continue;
        }
        if (line.size() > kTextScrollLongestLine) left.cutLines += 1;
        lines.emplace_back(sjis::CutToFit(line, kTextScrollLongestLine));
    }
    if (limits) *limits = left;
    return lines;
}

int TextScrollLastOffset(int lineCount) {
    return static_cast<int>(std::int64_t{kTextScrollPitch} * lineCount - 240);
}

LineRange TextScrollVisibleLines(int lineCount, int offset) {
    return Visible(lineCount, offset, kTextScrollPitch, 0, kTextScrollViewHeight);
}

EndRollScript ParseEndRoll(std::span<const std::uint8_t> script) {
    EndRollScript roll;
    const std::vector<std::string_view> lines = DataLines(script);
    std::size_t i = 0;
    if (i < lines.size()) roll.stepMs = std::max(0, LeadingInteger(lines[i++]));
    if (roll.stepMs > kEndRollLongestStepMs) {
        roll.writtenStepMs = roll.stepMs;
        roll.stepMs = kEndRollLongestStepMs;
    }
    // (16 lines + 300) steps at the step time (at least 1 ms) fit in the hour.
    const std::int64_t stepMs = std::max(roll.stepMs, kEndRollShortestStepMs);
    // At 1000 ms a step the hour holds 3600 steps, which leaves (3600 - 300) / 16 = 206 lines; up
    // to 111 ms the fixed limit of 2000 is the smaller one.
    const auto mostLines = static_cast<std::size_t>(std::clamp<std::int64_t>(
        (kEndRollLongestMs / stepMs - 300) / 16, 0, std::int64_t{kEndRollMostLines}));
    for (; i < lines.size() && !StartsWithStar(lines[i]); ++i) {
        // Splitting at the last comma lets the text contain commas: "A,B,12" gives "A,B" and 12.
        // Without a comma the whole line is text and `number` stays unset.
        const std::size_t comma = lines[i].rfind(',');
        EndRollScript::Pair pair;
        pair.text = std::string(lines[i].substr(0, comma));
        if (comma != std::string_view::npos)
            pair.number = LeadingNumber(lines[i].substr(comma + 1));
        roll.pairs.push_back(std::move(pair));
    }
    // The first increment passes over the "*" line; if the lines ran out before one, the loop
    // simply does not run.
    for (++i; i < lines.size() && !StartsWithStar(lines[i]); ++i) {
        if (roll.lines.size() == mostLines) {
            roll.droppedLines += 1;
            continue;
        }
        roll.lines.emplace_back(sjis::CutToFit(lines[i], kEndRollLongestLine));
    }
    return roll;
}

int EndRollStripHeight(int lineCount) {
    return static_cast<int>(std::int64_t{kEndRollPitch} * lineCount + kEndRollLeadRows - 20);
}

int EndRollScrollEnd(int lineCount) {
    // At 2 rows a step this takes 16 steps a line and 300 more, the figures behind the line limit
    // in ParseEndRoll.
    return static_cast<int>(std::int64_t{kEndRollPitch} * lineCount + kEndRollLeadRows);
}

int EndRollFadeLevel(int row) {
    constexpr int kFadeRows = 128;
    // Row 0 gives 0 and row 127 gives 254; at the other end row 472 gives 254 and row 599 gives 0.
    // `row` must lie within the frame.
    if (row < kFadeRows) return 2 * row;
    if (row >= kEndRollFrameHeight - kFadeRows) return 2 * (kEndRollFrameHeight - 1 - row);
    return 255;
}

LineRange EndRollVisibleLines(int lineCount, int offset) {
    return Visible(lineCount, offset, kEndRollPitch, kEndRollLeadRows, kEndRollFrameHeight);
}

}  // namespace varnok
