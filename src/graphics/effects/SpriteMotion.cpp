/*
 * Moves up to four sprites in straight lines by rewriting their layout variables and composing the
 * scene anew for each frame. MoveSprites reads the start positions from those variables and leaves
 * the final positions in them, so the next motion starts where this one ended. The finished scene
 * is copied to the screen at the end.
 */
#include "graphics/effects/SpriteMotion.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/ArgumentFields.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/BlockingHost.hpp"
#include "graphics/Display.hpp"
#include "graphics/Scene.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "resources/format/GameConfig.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"

namespace varnok {

// Each sprite count has its own run of variables: one sprite uses 80, two use 81 and 82, three 83
// to 85, four 86 to 89. The runs do not overlap, so each count keeps its own positions.
int SpriteLayoutBase(int count) {
    static constexpr int kBase[5] = {80, 80, 81, 83, 86};
    return kBase[std::clamp(count, 0, 4)];
}

void ResetSpriteLayout(const EffectParts& parts) {
    Variables& v = parts.state.variables;
    for (int i = 0; i < 10; ++i) {
        v.S(static_cast<int>(SystemValue::SpriteX) + i) =
            parts.config.spriteCentres[static_cast<std::size_t>(i)];
        v.S(static_cast<int>(SystemValue::SpriteTop) + i) = 0;
    }
}

void MoveSprites(const EffectParts& parts, std::string_view argument) {
    const ArgumentFields fields(argument);
    if (fields.Count() == 1 && sjis::UpperCase(fields.Text(0)) == "INIT")
        return ResetSpriteLayout(parts);
    const int count = static_cast<int>(fields.Count() / 4);
    // The layout has places for four sprites at most.
    if (fields.Count() == 0 || fields.Count() % 4 != 0 || count > 4) return;

    Variables& v = parts.state.variables;
    Scene& scene = parts.scene;
    parts.state.textWindowOpen = false;
    std::string names;
    for (int i = 0; i < count; ++i) {
        if (i) names += ',';
        names += fields.Text(static_cast<std::size_t>(i) * 4);
    }
    scene.SetSprites(names);

    const int base = SpriteLayoutBase(count);
    std::array<Point, 4> start{}, target{};
    std::array<std::int64_t, 4> frames{};
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i) * 4;
        start[static_cast<std::size_t>(i)] = {v.S(base + i), v.S(base + 10 + i)};
        target[static_cast<std::size_t>(i)] = {fields.Value(at + 1), fields.Value(at + 2)};
        frames[static_cast<std::size_t>(i)] = fields.Value(at + 3);
    }
    EffectBusy busy(parts.shell.engineBusy, parts.shell.effectRunning);
    BlockingScope scope(parts.host, "sprite motion");
    // A click from before the motion must not cut it short.
    parts.shell.skipRequest = 0;
    FrameClock clock(parts.host);
    clock.Start();
    const int period = parts.shell.skipMode != 0 ? 5 : 30;
    // Position f counts frames, not draws: a late clock moves it on by more than one, and the
    // sprites jump ahead to stay in time.
    for (std::int64_t f = 0;;) {
        bool moving = false;
        for (int i = 0; i < count; ++i) {
            const auto s = static_cast<std::size_t>(i);
            Point at = start[s];
            // A sprite with 0 frames keeps its start position and its target is ignored.
            if (frames[s] != 0) {
                if (f < frames[s]) {
                    // Going from 400 to 500 in 10 frames, f = 5 gives 400 + 100 * 5 / 10 = 450.
                    // The 64-bit product avoids overflow with large script values.
                    at.x = static_cast<int>(start[s].x + (std::int64_t{target[s].x} - start[s].x) *
                                                             f / frames[s]);
                    at.y = static_cast<int>(start[s].y + (std::int64_t{target[s].y} - start[s].y) *
                                                             f / frames[s]);
                    moving = true;
                } else {
                    at = target[s];
                }
            }
            v.S(base + i) = at.x;
            v.S(base + 10 + i) = at.y;
        }
        if (parts.shell.skipRequest != 0) {
            // Setting f to the largest frame count makes the next pass find nothing moving. That
            // pass puts the sprites on their targets, sets ClickInterrupted, draws once and leaves
            // the loop.
            if (moving) {
                // Cut short: every sprite goes to its end without drawing.
                for (const std::int64_t n : frames)
                    f = std::max(f, n);
                continue;
            }
            v.S(SystemValue::ClickInterrupted) = 1;
        }
        scene.ComposeScene();
        parts.display.ShowAll(scene.scene);
        // Tested after drawing, so the end positions are shown, and a motion of 0 frames still
        // draws the scene once.
        if (!moving || parts.host.Closed()) break;
        f += clock.WaitNextFrame(period);
    }
    scene.screen.CopyFrom(scene.scene);
    scene.layers.SceneChanged();
}

}  // namespace varnok
