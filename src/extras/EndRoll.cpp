/*
 * Plays the credits as a blocking loop. Each pass renders the text rows visible at scroll position
 * y into an off-screen surface, thresholds them into the right-hand part of the canvas, presents
 * that part and waits out the step. The background is shown once, before the loop, and the passes
 * leave it untouched.
 */
#include "extras/EndRoll.hpp"

#include <algorithm>
#include <string>

#include "core/Diagnostics.hpp"
#include "extras/TextRows.hpp"
#include "extras/format/TextScrollScript.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "resources/ScriptLoader.hpp"
#include "state/ShellState.hpp"
#include "text/FontGlyphSource.hpp"

namespace varnok {

void RunEndRoll(const EndRollParts& parts) {
    EndRollScript script;
    if (parts.scripts.LoadData("endroll")) script = ParseEndRoll(parts.scripts.data.Bytes());
    if (script.writtenStepMs)
        parts.diagnostics.Warning("endroll: a step of " + std::to_string(*script.writtenStepMs) +
                                  " ms; the roll takes " + std::to_string(script.stepMs) +
                                  " ms a step at most");
    if (script.droppedLines > 0)
        parts.diagnostics.Warning(
            "endroll: " + std::to_string(script.lines.size() + script.droppedLines) +
            " credit lines; the roll shows the first " + std::to_string(script.lines.size()));
    const int count = static_cast<int>(script.lines.size());
    // Raised to the shortest step before the cast to unsigned, where a negative value would turn
    // into an enormous wait.
    const auto stepMs = static_cast<std::uint64_t>(std::max(script.stepMs, kEndRollShortestStepMs));

    FontGlyphSource mincho(parts.diagnostics);
    mincho.SelectFace("\x82\x6c\x82\x72 \x96\xbe\x92\xa9", false);  // ＭＳ 明朝
    const TextRowsLayout layout{kEndRollPitch, kEndRollFontHeight, kEndRollLeadRows,
                                -kEndRollFrameLeft};
    Surface text(kEndRollFrameWidth, kEndRollFrameHeight);

    parts.display.ShowArea(parts.background, {0, 0, kEndRollScreenLeft, kEndRollFrameHeight});
    FrameClock clock(parts.host);
    for (int y = 0; y < EndRollScrollEnd(count); y += kEndRollStepRows) {
        // Taken before the drawing, so the time spent drawing counts towards the step instead of
        // lengthening it.
        const std::uint64_t deadline = clock.NowMs() + stepMs;
        DrawTextRows(mincho, script.lines, layout, y, text);
        // Two colours: a lit pixel takes the grey of its row. The strip ends
        // 20 rows short of the last line's band, cutting it as it always has.
        Surface& display = parts.display.Canvas();
        for (int row = 0; row < kEndRollFrameHeight; ++row) {
            // y + row is the row within the whole credit strip, while the fade depends on row
            // alone: the grey belongs to the place on the screen and a line changes brightness as
            // it climbs.
            const bool inStrip = y + row < EndRollStripHeight(count);
            const auto level = static_cast<std::uint8_t>(inStrip ? EndRollFadeLevel(row) : 0);
            const std::uint8_t* in = text.Row(row);
            std::uint8_t* out = display.Row(row) + kEndRollScreenLeft * 3;
            for (int x = 0; x < kEndRollFrameWidth; ++x) {
                // One channel decides for the pixel: 127 becomes black, 128 takes the full level.
                const std::uint8_t value = in[x * 3] >= 128 ? level : 0;
                out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = value;
            }
        }
        parts.display.Present({kEndRollScreenLeft, 0, kEndRollFrameWidth, kEndRollFrameHeight});
        clock.WaitUntilTick(deadline);
        // Checked once a step, so a quit request can wait up to one step.
        if (parts.shell.quitRequested || parts.host.Closed()) break;
    }
}

}  // namespace varnok
