/*
 * Parses the argument into a base name, a period and a list of frame numbers, then loads and
 * blends one picture after another until the list or the pictures run out. Each picture is loaded
 * into the scene's previousScreen and blended with the unchanged screen into effectWork, so no
 * frame builds on the one before. Whatever ends the loop, the plain screen is shown again and
 * previousScreen gets back its 800 x 600 size.
 */
#include "graphics/effects/OverlayAnimation.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "core/DataLines.hpp"
#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/format/EffectScript.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "state/ShellState.hpp"

namespace varnok {

namespace {

constexpr std::size_t kMaxFrameNumbers = 100;
constexpr int kLastFrame = 99;

}  // namespace

void PlayOverlayAnimation(const EffectParts& parts, std::string_view argument) {
    std::array<int, kMaxFrameNumbers> numbers{};
    std::size_t count = 0;
    std::string base;
    int period = 50;
    std::size_t field = 0;
    bool listEnded = false;
    // For "ab,,3,5,,7" the base is "ab", the period stays 50 and the list is 3, 5: the empty fifth
    // field closes it and the 7 is ignored.
    for (std::size_t start = 0; start <= argument.size(); ++field) {
        std::size_t end = argument.find(',', start);
        if (end == std::string_view::npos) end = argument.size();
        const std::string_view text = TrimSpaces(argument.substr(start, end - start));
        start = end + 1;
        if (field == 0) {
            base = std::string(text);
        } else if (field == 1) {
            if (!text.empty()) period = LeadingInteger(text);
        } else if (!listEnded) {
            if (text.empty()) {
                listEnded = true;
            } else if (count < kMaxFrameNumbers) {
                // Numbers beyond the hundredth are dropped, which keeps the index inside the
                // array.
                numbers[count++] = LeadingInteger(text);
            }
        }
        if (end == argument.size()) break;
    }
    // The frames cannot be skipped and the window is not redrawn between them.
    period = HoldToAnEffectStep(period, "efxanim " + sjis::ToUtf8(base) + ": the frame period",
                                "a frame", parts.diagnostics);
    if (count == 0) {
        for (int i = 0; i <= kLastFrame; ++i)
            numbers[static_cast<std::size_t>(i)] = i;
        count = kMaxFrameNumbers;
    }

    EffectBusy busy(parts.shell.engineBusy, parts.shell.effectRunning);
    BlockingScope scope(parts.host, "animation");
    Scene& scene = parts.scene;
    Surface& frame = scene.previousScreen;
    FrameClock clock(parts.host);
    clock.Start();
    // A row of 800 pixels is 2400 bytes, or 300 groups of 8. The mask starts 2400 bytes into the
    // same picture row.
    constexpr std::size_t kGroups = 800 * 3 / 8;
    // A negative number ends the animation like the end of the list.
    for (std::size_t i = 0; i < count && i <= kLastFrame && numbers[i] >= 0;) {
        char name[96];
        // Number 7 with base "ab" gives "ab_007"; a name too long for the buffer is cut to 95
        // characters.
        std::snprintf(name, sizeof name, "%s_%03d", base.c_str(), numbers[i]);
        if (!parts.pictures.Load(name, frame)) break;
        // A picture too small to hold an image and its mask beside it ends
        // the animation as a missing one does.
        if (frame.Width() < 1600 || frame.Height() < 600) break;
        for (int y = 0; y < 600; ++y)
            kernels::MaskedBlendRow(scene.screen.Row(y), frame.Row(y), kGroups,
                                    frame.Row(y) + 800 * 3, scene.effectWork.Row(y));
        parts.display.ShowAll(scene.effectWork);
        // The clock returns how many frames to move on, so a late player leaves pictures out.
        i += static_cast<std::size_t>(clock.WaitNextFrame(period));
        if (parts.host.Closed()) break;
    }
    parts.display.ShowAll(scene.screen);
    frame.Resize(800, 600);
    // Clicks made during the animation are dropped and do not skip what follows.
    parts.shell.skipRequest = 0;
}

}  // namespace varnok
