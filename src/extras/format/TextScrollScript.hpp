#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnok {

// The two fixed-layout scrolls: the text scroll of "sroll" (one column of
// text rising over black) and the end roll of "endroll" (credit lines rising
// in a strip at the right edge).

// "sroll": its lines up to a line "}" or the end. The scroll rises 24
// pixels, 0.72 s, a line, so at most kTextScrollMostLines are kept (24
// minutes of scroll); and a line is cut to kTextScrollLongestLine bytes, far
// more than the 420-pixel column shows. `limits`, when given, counts what
// was left out.
constexpr std::size_t kTextScrollMostLines = 2000;
constexpr std::size_t kTextScrollLongestLine = 1024;
struct TextScrollLimits {
    std::size_t droppedLines = 0;
    std::size_t cutLines = 0;
};
std::vector<std::string> ParseTextScroll(std::span<const std::uint8_t> script,
                                         TextScrollLimits* limits = nullptr);

constexpr int kTextScrollWidth = 420;
constexpr int kTextScrollPitch = 24;       // line i at (0, 24 i) of the text
constexpr int kTextScrollFontHeight = 20;  // "ＭＳ ゴシック", regular
constexpr int kTextScrollLeft = 270, kTextScrollTop = 20;
constexpr int kTextScrollViewHeight = 560;
constexpr int kTextScrollFrameMs = 30;  // one pixel a frame

// The offset of the last frame: the scroll runs while the offset is below it
// and then draws it once more, leaving the last line 240 pixels above the
// bottom of the view. At most 10 lines give a single frame.
int TextScrollLastOffset(int lineCount);

// The lines that show in the view at `offset` (rows offset .. offset + 559
// of the text), so that a player draws only those.
struct LineRange {
    int first = 0, count = 0;
};
LineRange TextScrollVisibleLines(int lineCount, int offset);

// "endroll": the milliseconds per scroll step, the "text,number" lines up to
// the first line starting with "*" (read and passed over), and the credit
// lines up to the next such line, each cut to 100 bytes. The window is not
// redrawn during a step, so a step lasts at most kEndRollLongestStepMs
// (`writtenStepMs` keeps a longer one as written). The roll takes 16 steps
// a line and 300 more, so the credit lines are kept to the first
// kEndRollMostLines, and to those that scroll by within kEndRollLongestMs
// (an hour) at the step time; `droppedLines` counts the rest.
constexpr std::size_t kEndRollMostLines = 2000;
constexpr int kEndRollLongestStepMs = 1000;
constexpr std::int64_t kEndRollLongestMs = 3'600'000;
struct EndRollScript {
    struct Pair {
        std::string text;
        std::optional<int> number;
    };
    int stepMs = 0;
    std::optional<int> writtenStepMs;  // a step longer than the roll takes
    std::vector<Pair> pairs;
    std::vector<std::string> lines;
    std::size_t droppedLines = 0;
};
EndRollScript ParseEndRoll(std::span<const std::uint8_t> script);

constexpr int kEndRollLongestLine = 100;
constexpr int kEndRollPitch = 32;       // line i at (0, 32 i + 600) of the strip
constexpr int kEndRollFontHeight = 30;  // "ＭＳ 明朝"
constexpr int kEndRollLeadRows = 600;   // the strip starts empty
constexpr int kEndRollStripWidth = 320;
constexpr int kEndRollFrameLeft = 64, kEndRollFrameWidth = 256, kEndRollFrameHeight = 600;
constexpr int kEndRollScreenLeft = 544;
constexpr int kEndRollStepRows = 2;
// A step time of 0 would redraw the frame as fast as the machine allows and
// never let the clock move on; every step waits at least this long.
constexpr int kEndRollShortestStepMs = 1;

// The strip's height, and the offset the scroll runs below (2 rows a step).
int EndRollStripHeight(int lineCount);
int EndRollScrollEnd(int lineCount);

// The grey level of lit pixels on row `row` of the 600-row frame: lines fade
// in over the bottom 128 rows and out over the top 128.
int EndRollFadeLevel(int row);

// The credit lines that touch the frame at `offset`.
LineRange EndRollVisibleLines(int lineCount, int offset);

}  // namespace varnok
