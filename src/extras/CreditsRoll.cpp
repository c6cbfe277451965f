/*
 * Plays a parsed credits script step by step inside one blocking call. Run parses the data, then
 * Walk applies each step to the block state and carries out its effect on the screen. Three layers
 * matter: the scene holds the bare picture, the screen holds what is currently settled, and text_
 * holds the scene under the rectangle with the block's lines over it. Fades draw intermediate
 * frames on the display only, so the settled result is copied into the screen afterwards. Control
 * merely sets flags, which Run, the waits and some of the fades read.
 */
#include "extras/CreditsRoll.hpp"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "resources/ScriptLoader.hpp"
#include "sound/MusicStream.hpp"
#include "state/GameState.hpp"
#include "text/FontGlyphSource.hpp"
#include "text/PlainText.hpp"

namespace varnok {

namespace {

constexpr std::string_view kMincho = "\x82\x6c\x82\x72 \x96\xbe\x92\xa9";  // ＭＳ 明朝
constexpr std::uint32_t kPausePollMs = 100;

}  // namespace

void CreditsRoll::Run(std::string_view scriptName) {
    if (!parts_.scripts.LoadData(scriptName)) return;
    RollScriptLimits limits;
    const std::vector<RollStep> steps = ParseCreditsRoll(parts_.scripts.data.Bytes(), &limits);
    WarnOfLimits(scriptName, limits);
    FontGlyphSource face(parts_.diagnostics);
    face.SelectFace(kMincho, false);

    parts_.state.pacing.screenMode = ScreenMode::Credits;
    // Block, clock and flags start afresh, so a second roll inherits nothing from an earlier one,
    // such as an abort request.
    block_ = RollBlock{};
    clock_ = RollClock{};
    abortable_ = abortRequested_ = paused_ = false;
    running_ = true;
    // Both buffers must have the block's size, because Compose and FadeRectangle address them in
    // rectangle coordinates; a RollWindow step resizes them again.
    text_.Resize(block_.Width(), block_.Height());
    blend_.Resize(block_.Width(), block_.Height());
    for (const RollStep& step : steps) {
        Walk(step, face);
        // A pause takes hold between steps: a wait or fade already under way finishes first.
        // Nothing in this loop clears paused_, so a resume has to arrive through Control while
        // messages are pumped.
        while (paused_ && !parts_.host.Closed()) {
            parts_.host.PumpMessages();
            parts_.host.SleepMs(kPausePollMs);
        }
        if (abortRequested_ || parts_.host.Closed()) break;
    }
    // An abort or a closed host also comes through here, so the buffers are released and the
    // story's screen mode returns however the roll ends.
    text_ = Surface();
    blend_ = Surface();
    running_ = false;
    parts_.state.pacing.screenMode = ScreenMode::Story;
}

void CreditsRoll::WarnOfLimits(std::string_view scriptName, const RollScriptLimits& limits) {
    const std::string file = "roll " + sjis::ToUtf8(scriptName) + ": ";
    if (limits.droppedLines > 0)
        parts_.diagnostics.Warning(file + "a block keeps its first " +
                                   std::to_string(kRollMostBlockLines) + " lines; " +
                                   std::to_string(limits.droppedLines) + " more are left out");
    if (limits.cutLines > 0)
        parts_.diagnostics.Warning(file + "lines longer than " + std::to_string(kRollLongestLine) +
                                   " bytes are cut to that length (" +
                                   std::to_string(limits.cutLines) + " of them)");
    if (limits.linesPastTheHour > 0)
        parts_.diagnostics.Warning(file +
                                   "the waits and fades run past an hour; the roll ends "
                                   "there (" +
                                   std::to_string(limits.linesPastTheHour) +
                                   " script lines left out)");
}

void CreditsRoll::Control(int kind) {
    switch (kind) {
        case 0:
            if (abortable_) abortRequested_ = true;
            break;
        case 1:
            abortRequested_ = true;
            break;
        case 2:
            paused_ = true;
            break;
        case 3:
            paused_ = false;
            break;
        default:
            break;
    }
}

void CreditsRoll::Walk(const RollStep& step, GlyphSource& face) {
    // The block takes in the step first, so the resize below already sees the new rectangle and
    // Put composes from current state.
    block_.Apply(step);
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, RollMusic>) {
                parts_.music.Music(s.track);
            } else if constexpr (std::is_same_v<T, RollPicture>) {
                ShowPicture(s);
            } else if constexpr (std::is_same_v<T, RollWindow>) {
                text_.Resize(block_.Width(), block_.Height());
                blend_.Resize(block_.Width(), block_.Height());
            } else if constexpr (std::is_same_v<T, RollPut>) {
                Put(s.mode, face);
            } else if constexpr (std::is_same_v<T, RollErase>) {
                Erase(s.fade);
            } else if constexpr (std::is_same_v<T, RollResetClock>) {
                clock_.Reset(parts_.host.NowMs());
            } else if constexpr (std::is_same_v<T, RollWait>) {
                Wait(s);
            }
        },
        step);
}

void CreditsRoll::ShowScreen() {
    parts_.display.ShowAll(parts_.scene.screen);
}

void CreditsRoll::ShowPicture(const RollPicture& picture) {
    Scene& scene = parts_.scene;
    // A picture that cannot be loaded leaves the scene: the fade then runs
    // between the old screen and the old scene.
    parts_.pictures.Load(picture.name, scene.scene);
    // A step of zero or less skips the fade and the picture appears at once.
    if (picture.fadeStep > 0) {
        FrameClock clock(parts_.host);
        clock.Start();
        for (int level = 0; level < 255 && !abortRequested_;
             level =
                 NextRollFadeLevel(level, picture.fadeStep, clock.WaitNextFrame(kRollFrameMs))) {
            kernels::CrossfadeScreen(scene.scene, scene.screen, level, scene.effectWork);
            parts_.display.ShowAll(scene.effectWork);
        }
    }
    // The loop stops before drawing level 255, so this copy gives the final image. It also
    // completes the change when an abort cuts the fade short.
    scene.screen.CopyFrom(scene.scene);
    ShowScreen();
}

void CreditsRoll::Compose(GlyphSource& face) {
    const RollWindow& r = block_.rect;
    text_.Fill(0, 0, 0);
    CopyRect(parts_.scene.scene, r.left, r.top, text_, 0, 0, block_.Width(), block_.Height());
    // Only the lines that reach the rectangle are measured and drawn; a
    // glyph may reach a little past its line's band, so one more each side.
    const auto shown = [&](std::size_t i) {
        const std::int64_t y =
            RollBlockTop(block_) + std::int64_t{block_.lineHeight} * static_cast<std::int64_t>(i);
        return y + 2 * block_.lineHeight > 0 && y - block_.lineHeight < block_.Height();
    };
    // Skipped lines keep width 0 but still hold their slot, so widths and places stay indexed by
    // line number.
    std::vector<int> widths(block_.lines.size(), 0);
    for (std::size_t i = 0; i < block_.lines.size(); ++i)
        if (shown(i)) widths[i] = PlainTextWidth(face, block_.lines[i], block_.lineHeight);
    const std::vector<RollLinePlace> places = PlaceRollBlock(block_, widths);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!shown(i)) continue;
        const std::string& line = block_.lines[i];
        // The black shadow goes down first so that the white text lies over it.
        DrawPlainText(face, text_, places[i].x + kRollShadowOffset, places[i].y + kRollShadowOffset,
                      line, block_.lineHeight, 0x000000);
        DrawPlainText(face, text_, places[i].x, places[i].y, line, block_.lineHeight, 0xFFFFFF);
    }
}

void CreditsRoll::Put(RollPut::Mode mode, GlyphSource& face) {
    if (mode != RollPut::Mode::ShowOnly) {
        Compose(face);
        // A fade in ignores abort requests and runs to its end; an erase passes true and can stop
        // early.
        if (mode == RollPut::Mode::FadeIn) FadeRectangle(true, false);
        const RollWindow& r = block_.rect;
        CopyRect(text_, 0, 0, parts_.scene.screen, r.left, r.top, block_.Width(), block_.Height());
    }
    ShowScreen();
}

void CreditsRoll::Erase(bool fade) {
    if (fade) FadeRectangle(false, true);
    // The whole scene is copied back, not just the rectangle, so the screen ends up free of text
    // even when the fade was cut short.
    parts_.scene.screen.CopyFrom(parts_.scene.scene);
    ShowScreen();
}

// Blends from the unchanged screen at each level, so rounding does not build up from frame to
// frame. The screen itself is not updated here; the caller must do that afterwards.
void CreditsRoll::FadeRectangle(bool toText, bool stopOnAbort) {
    Scene& scene = parts_.scene;
    const RollWindow& r = block_.rect;
    // The part of the rectangle on the screen.
    const int x0 = std::max(r.left, 0), y0 = std::max(r.top, 0);
    const int x1 = std::min(r.right, scene.screen.Width());
    const int y1 = std::min(r.bottom, scene.screen.Height());
    // A rectangle wholly off the screen has nothing to fade, and a negative width must not reach
    // the unsigned cast below.
    if (x1 <= x0 || y1 <= y0) return;
    const std::size_t pixels = static_cast<std::size_t>(x1 - x0);
    FrameClock clock(parts_.host);
    clock.Start();
    for (int level = 0; level < 255;
         level = NextRollFadeLevel(level, kRollFadeStep, clock.WaitNextFrame(kRollFrameMs))) {
        if (stopOnAbort && abortRequested_) break;
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* from = scene.screen.Row(y) + x0 * 3;
            // Pixels take three bytes, and buffer columns count from the rectangle's own left
            // edge. With left at -10, x0 is 0 and reading starts at column 10, byte 30.
            const std::uint8_t* to =
                toText ? text_.Row(y - r.top) + (x0 - r.left) * 3 : scene.scene.Row(y) + x0 * 3;
            kernels::CrossfadeRowPixels(from, to, pixels, level,
                                        blend_.Row(y - r.top) + (x0 - r.left) * 3);
        }
        CopyRect(blend_, x0 - r.left, y0 - r.top, parts_.display.Canvas(), x0, y0, x1 - x0,
                 y1 - y0);
        parts_.display.Present({x0, y0, x1 - x0, y1 - y0});
    }
}

void CreditsRoll::Wait(const RollWait& wait) {
    // The deadline is fixed once, so time spent pumping messages between the sleeps does not
    // lengthen the wait.
    const std::uint64_t deadline = clock_.Deadline(wait);
    for (;;) {
        const RollSleep sleep = NextRollSleep(parts_.host.NowMs(), deadline);
        if (sleep.ms > 0) parts_.host.SleepMs(static_cast<std::uint32_t>(sleep.ms));
        parts_.host.PumpMessages();
        // Messages are pumped before this test, so an abort that arrives during a sleep ends the
        // wait right after it.
        if (sleep.last || abortRequested_ || parts_.host.Closed()) break;
    }
    // The clock is given the actual time, also after a wait that was cut short.
    clock_.Waited(parts_.host.NowMs());
}

}  // namespace varnok
