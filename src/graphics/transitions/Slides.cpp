/*
 * Moves the old and new screens across the display in steps paced by the run's clock. Doors and
 * Push copy shifted strips straight to the display, while ZoomFade and SlideFade build each frame
 * row by row in the work surface and blend the two screens there. In all of them the number of
 * frames passed sets how far the position jumps, so the last step drawn may fall short of the end
 * and ShowNew completes the change.
 */
#include <algorithm>
#include <cstring>

#include "graphics/Transitions.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "graphics/transitions/TransitionKinds.hpp"
#include "graphics/transitions/TransitionRun.hpp"

namespace varnok::transitions {

namespace {

std::size_t GroupsOf(int pixels) {
    return static_cast<std::size_t>(std::max(pixels, 0)) * 3 / 8;
}

// dst[c] = src[c - shift] for the `width` pixels of a row; what the shift
// uncovers is black.
void ShiftRow(const std::uint8_t* src, int width, int shift, std::uint8_t* dst) {
    std::memset(dst, 0, static_cast<std::size_t>(width) * 3);
    // For a width of 800, a shift of 200 fills columns 200 to 799 from source column 0, and a
    // shift of -200 fills 0 to 599 from source column 200. A shift of the full width or more
    // leaves the row black.
    const int from = std::max(0, shift), to = std::min(width, width + shift);
    if (from < to)
        std::memcpy(dst + from * 3, src + (from - shift) * 3,
                    static_cast<std::size_t>(to - from) * 3);
}

// When this returns true the caller just leaves, since SkipRequested has already dealt with the
// display.
bool ShowWork(TransitionRun& run) {
    run.CopyAll(run.work);
    run.Flush();
    return run.SkipRequested();
}

void ShowNew(TransitionRun& run) {
    run.CopyAll(run.newer);
    run.Flush();
}

}  // namespace

void Doors(TransitionRun& run) {
    run.clock.Start();
    for (int v = 32; v < 401;) {
        // The left half enters from the left edge and the right half from the right edge. Each
        // strip covers the one before it, so nothing needs clearing.
        run.CopyTo(run.newer, {400 - v, 0, v, 600}, {0, 0});
        run.CopyTo(run.newer, {400, 0, v, 600}, {800 - v, 0});
        run.Flush();
        if (run.SkipRequested()) return;
        v += 32 * run.clock.WaitNextFrame(run.timing.wipeMs);
    }
    ShowNew(run);
}

void Push(TransitionRun& run) {
    for (int v = 0; v < 800;) {
        // At v = 200, new columns 600 to 799 land at 0 to 199 and the old screen starts at 200. At
        // v = 0 this strip is empty and CopyTo drops it.
        run.CopyTo(run.newer, {800 - v, 0, v, 600}, {0, 0});
        run.CopyTo(run.older, {0, 0, 800 - v, 600}, {v, 0});
        run.Flush();
        if (run.SkipRequested()) return;
        v += 20 * run.clock.WaitNextFrame(run.timing.wipeMs);
    }
    ShowNew(run);
}

void ZoomFade(TransitionRun& run) {
    std::uint8_t* zoomed = run.scratch.rowA.data();
    auto& columns = run.scratch.columnMap;
    for (int v = 8; v < 256;) {
        // The old screen seen (v + 300) / 300 times larger about its centre.
        const int scale = v + 300;
        // The column map is the same for every row, so it is built once per step. At v = 152 the
        // scale is 452 and column 0 reads old column 135.
        for (int c = 0; c < run.width; ++c)
            columns[static_cast<std::size_t>(c)] =
                std::clamp(400 + (c - 400) * 300 / scale, 0, run.width - 1);
        for (int r = 0; r < run.height; ++r) {
            const std::uint8_t* source =
                run.older.Row(std::clamp(300 + (r - 300) * 300 / scale, 0, run.height - 1));
            std::uint8_t* out = zoomed;
            for (int c = 0; c < run.width; ++c, out += 3) {
                const std::uint8_t* pixel = source + columns[static_cast<std::size_t>(c)] * 3;
                out[0] = pixel[0];
                out[1] = pixel[1];
                out[2] = pixel[2];
            }
            kernels::CrossfadeRow(zoomed, run.newer.Row(r), GroupsOf(run.width), v,
                                  run.work.Row(r));
        }
        if (ShowWork(run)) return;
        v += 8 * run.clock.WaitNextFrame(run.timing.wipeMs);
    }
    ShowNew(run);
}

void SlideFade(TransitionRun& run, SlideDirection direction) {
    std::uint8_t* oldRow = run.scratch.rowA.data();
    std::uint8_t* newRow = run.scratch.rowB.data();
    const int sign = direction == SlideDirection::Right ? 1 : -1;
    for (int v = 8; v < 256;) {
        // The old screen has moved v pixels, the new one is 256 - v short of
        // its place; the new one weighs v.
        for (int r = 0; r < run.height; ++r) {
            ShiftRow(run.older.Row(r), run.width, sign * v, oldRow);
            // Moving right at v = 56, the old row sits 56 pixels right of its place and the new
            // one 200 pixels left of its own.
            ShiftRow(run.newer.Row(r), run.width, -sign * (256 - v), newRow);
            kernels::CrossfadeRow(oldRow, newRow, GroupsOf(run.width), v, run.work.Row(r));
        }
        if (ShowWork(run)) return;
        v += 8 * run.clock.WaitNextFrame(run.timing.wipeMs);
    }
    ShowNew(run);
}

}  // namespace varnok::transitions
