#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <utility>

#include "graphics/transitions/FrameClock.hpp"
#include "graphics/transitions/TransitionKinds.hpp"
#include "graphics/transitions/TransitionRun.hpp"

namespace varnok::transitions {

namespace {

// The common end of a step that waits for its deadline: show, check, wait.
bool FinishStep(TransitionRun& run, std::uint64_t deadline) {
    run.Flush();
    if (run.SkipRequested()) return true;
    run.clock.WaitUntilTick(deadline);
    return false;
}

}  // namespace

void Blinds(TransitionRun& run) {
    // 16-pixel columns, each opening one pixel per step from its left edge,
    // one step after its left neighbour.
    for (int t = 0; t < 70; ++t) {
        const std::uint64_t deadline = run.NowMs() + run.timing.wipeMs;
        for (int k = 0; k < 16; ++k) {
            const int column = t + k - 15;
            if (column >= 0 && column < 80) run.Copy(run.newer, {16 * column, 0, 16 - k, 600});
        }
        if (FinishStep(run, deadline)) return;
    }
}

void InterlaceRows(TransitionRun& run) {
    // Even rows come down from the top, odd rows up from the bottom.
    int y = 0;
    do {
        const std::uint64_t deadline = run.NowMs() + run.timing.wipeMs / 2;
        for (int i = 0; i < 5; ++i, y += 2) {
            run.Copy(run.newer, {0, y, 800, 1});
            run.Copy(run.newer, {0, 599 - y, 800, 1});
        }
        if (FinishStep(run, deadline)) return;
    } while (y < 600);
}

void InterlaceColumns(TransitionRun& run) {
    int x = 0;
    do {
        const std::uint64_t deadline = run.NowMs() + run.timing.wipeMs / 3;
        for (int i = 0; i < 5; ++i, x += 2) {
            run.Copy(run.newer, {x, 0, 1, 600});
            run.Copy(run.newer, {799 - x, 0, 1, 600});
        }
        if (FinishStep(run, deadline)) return;
    } while (x < 800);
}

void RowSplit(TransitionRun& run) {
    // Each row splits at a random column into a left and a right segment;
    // segment r is the left part of row r, segment r + 600 its right part.
    std::array<int, 600> split;
    for (int& column : split)
        column = run.Random() % 600 + 20;
    std::array<int, 1200> order;
    std::iota(order.begin(), order.end(), 0);
    for (int i = 0; i < 1200; ++i)
        std::swap(order[static_cast<std::size_t>(i)],
                  order[static_cast<std::size_t>(2 * (run.Random() % 600))]);
    for (int first = 0; first < 1200; first += 24) {
        for (int i = first; i < first + 24; ++i) {
            const int segment = order[static_cast<std::size_t>(i)];
            const int row = segment % 600;
            const int at = split[static_cast<std::size_t>(row)];
            if (segment < 600)
                run.Copy(run.newer, {0, row, at, 1});
            else
                run.Copy(run.newer, {at, row, 800 - at, 1});
        }
        run.Flush();
        if (run.SkipRequested()) return;
        run.SleepThenPump(run.timing.wipeMs);
    }
}

void SlantedBlinds(TransitionRun& run) {
    // Columns 20 pixels wide slanted one pixel left per row, drawn into the
    // old screen, which is shown every second step.
    const std::size_t rowWidth = static_cast<std::size_t>(run.width);
    for (int t = 0; t < 95; ++t) {
        const std::uint64_t deadline = run.NowMs() + run.timing.wipeMs;
        for (int k = 0; k < 20; ++k) {
            const int width = 20 - k;
            const int column = t + k - 19;
            for (int r = 0; r < run.height; ++r) {
                const int x = 20 * column - r;
                const int from = std::max(x, 0);
                const int to = std::min<int>(x + width, static_cast<int>(rowWidth));
                if (from >= to) continue;
                std::memcpy(run.older.Row(r) + from * 3, run.newer.Row(r) + from * 3,
                            static_cast<std::size_t>(to - from) * 3);
            }
        }
        if (t % 2 == 1) {
            run.CopyAll(run.older);
            run.Flush();
            run.clock.WaitUntilTick(deadline);
        }
        if (run.SkipRequested()) return;
    }
}

}  // namespace varnok::transitions
