/*
 * Plays a text scroll as one blocking call. Run locks the interface, reads the lines, then draws a
 * frame for each offset until the last one is reached or a stop is asked for, and finally puts the
 * lock and the screen mode back. Stop only raises stopRequested_, which the loop looks at once a
 * frame.
 */
#include "extras/TextScroll.hpp"

#include <string>
#include <vector>

#include "core/Diagnostics.hpp"
#include "extras/TextRows.hpp"
#include "extras/format/TextScrollScript.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/Scene.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "resources/ScriptLoader.hpp"
#include "sound/MusicStream.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"
#include "text/FontGlyphSource.hpp"

namespace varnok {

namespace {

constexpr std::string_view kGothic =
    "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック

}  // namespace

void TextScroll::Run() {
    parts_.shell.interfaceLocked = true;
    lockChanged_();
    parts_.state.pacing.screenMode = ScreenMode::ScrollRoll;
    // Cleared here, so a Stop that came before this run does not end it.
    stopRequested_ = false;
    running_ = true;

    std::vector<std::string> lines;
    TextScrollLimits limits;
    // Without the data script the lines stay empty and the run still goes through all its steps,
    // so the lock is released as usual.
    if (parts_.scripts.LoadData("sroll"))
        lines = ParseTextScroll(parts_.scripts.data.Bytes(), &limits);
    // The total is the kept lines plus the dropped ones: 100 kept and 20 dropped are reported as
    // 120 lines.
    if (limits.droppedLines > 0)
        parts_.diagnostics.Warning("sroll: " + std::to_string(lines.size() + limits.droppedLines) +
                                   " lines; the scroll shows the first " +
                                   std::to_string(lines.size()));
    if (limits.cutLines > 0)
        parts_.diagnostics.Warning(
            "sroll: lines longer than " + std::to_string(kTextScrollLongestLine) +
            " bytes are cut to that length (" + std::to_string(limits.cutLines) + " of them)");
    FontGlyphSource face(parts_.diagnostics);
    face.SelectFace(kGothic, false);
    const TextRowsLayout layout{kTextScrollPitch, kTextScrollFontHeight, 0, 0};
    Surface frame(kTextScrollWidth, kTextScrollViewHeight);
    const Rect view{kTextScrollLeft, kTextScrollTop, kTextScrollWidth, kTextScrollViewHeight};
    const auto show = [&](int offset) {
        DrawTextRows(face, lines, layout, offset, frame);
        CopyRect(frame, 0, 0, parts_.display.Canvas(), view.x, view.y, view.width, view.height);
        parts_.display.Present(view);
    };

    parts_.scene.screen.Fill(0, 0, 0);
    parts_.display.ShowAll(parts_.scene.screen);
    const int last = TextScrollLastOffset(static_cast<int>(lines.size()));
    FrameClock clock(parts_.host);
    clock.Start();
    for (int y = 0; y < last;) {
        show(y);
        // Run does not return to its caller between frames, so messages are handled here; the stop
        // request is tested right after them.
        parts_.host.PumpMessages();
        if (stopRequested_ || parts_.host.Closed()) break;
        y += clock.WaitNextFrame(kTextScrollFrameMs);
    }
    // Drawn after an early stop too, so the scroll ends on its last view whichever way the loop
    // was left, even if y stepped past it.
    show(last);

    parts_.music.Music(0);
    running_ = false;
    parts_.state.pacing.screenMode = ScreenMode::Story;
    parts_.shell.interfaceLocked = false;
    lockChanged_();
}

void TextScroll::Stop(bool force) {
    if (force || parts_.state.variables.e.Test(999)) stopRequested_ = true;
}

}  // namespace varnok
