#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <utility>

#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "graphics/transitions/TransitionKinds.hpp"
#include "graphics/transitions/TransitionRun.hpp"

namespace varnok::transitions {

namespace {

// Copies row `y` of the new screen from column 400 - half to 400 + half.
void CopyCentredSpan(TransitionRun& run, std::int64_t y, std::int64_t half) {
    const int h = static_cast<int>(std::min<std::int64_t>(half, 400));
    run.Copy(run.newer, {400 - h, static_cast<int>(y), 2 * h + 1, 1});
}

// Fills each size x size block of `target` (from the top-left, the last ones
// cut at the edges) with the colour of the block's top-left pixel in
// `source`: the first row of a block row is built, the others copied from it.
void MosaicInto(const Surface& source, int size, Surface& target, int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * 3;
    for (int top = 0; top < height; top += size) {
        const std::uint8_t* from = source.Row(top);
        std::uint8_t* first = target.Row(top);
        for (int left = 0; left < width; left += size) {
            const std::uint8_t* colour = from + left * 3;
            for (int x = left; x < std::min(left + size, width); ++x)
                std::memcpy(first + x * 3, colour, 3);
        }
        for (int y = top + 1; y < std::min(top + size, height); ++y)
            std::memcpy(target.Row(y), first, bytes);
    }
}

}  // namespace

void Iris(TransitionRun& run, std::int32_t s020, std::int32_t s021) {
    const std::int64_t limit =
        std::max(std::llabs(std::int64_t{s020} - 400), std::llabs(std::int64_t{s021} - 300)) + 500;
    for (std::int64_t radius = 5; radius < limit; radius += 10) {
        const std::uint64_t deadline = run.NowMs() + run.timing.wipeMs;
        // The filled disc as strips traced by the midpoint circle. Once y
        // (and so x) passes 300 every strip lies outside the screen.
        std::int64_t x = radius, y = 0, e = radius;
        while (x >= y && y <= 300) {
            if (y <= 300) {
                CopyCentredSpan(run, 300 - y, x);
                CopyCentredSpan(run, 300 + y, x);
            }
            if (x <= 300) {
                CopyCentredSpan(run, 300 - x, y);
                CopyCentredSpan(run, 300 + x, y);
            }
            e -= 2 * y - 1;
            y += 1;
            if (e < 0) {
                e += 2 * (x - 1);
                x -= 1;
            }
        }
        run.Flush();
        if (run.SkipRequested()) return;
        run.clock.WaitUntilTick(deadline);
    }
}

void TileDissolve(TransitionRun& run) {
    run.CopySurface(run.older, run.work);
    std::array<int, 100> order;
    std::iota(order.begin(), order.end(), 0);
    for (int& tile : order)
        std::swap(tile, order[static_cast<std::size_t>(run.Random() % 100)]);
    // Sixteen empty places on each side let the fade window run in and out.
    std::array<int, 132> padded;
    padded.fill(-1);
    std::copy(order.begin(), order.end(), padded.begin() + 16);
    auto rebuild = [&](int place, int oldWeight) {
        const int tile = padded[static_cast<std::size_t>(place)];
        if (tile < 0) return;
        const int x = tile % 10 * 80, y = tile / 10 * 60;
        kernels::CrossfadeTile(run.older, run.newer, run.work, x, y, oldWeight);
        run.Copy(run.work, {x, y, 80, 60});
    };
    run.clock.Start();
    for (int t = 0; t < 116;) {
        // Tiles whose last frames were skipped are finished here.
        if (t >= 4)
            for (int k = -3; k <= 0; ++k)
                rebuild(t + k, 0);
        for (int k = 0; k <= 16; ++k)
            rebuild(t + k, 16 * k);
        run.Flush();
        if (run.SkipRequested()) return;
        t += run.clock.WaitNextFrame(run.timing.wipeMs);
    }
    // Frames skipped near the end can leave the last tiles short of their
    // final level, and a transition returns showing the new screen.
    run.CopyAll(run.newer);
    run.Flush();
}

void DiagonalSquares(TransitionRun& run) {
    // Cell (i, j) of the 64-pixel grid grows from side 2 at step i + j + 1 to
    // the whole cell at step i + j + 32.
    for (int t = 0; t < 57; ++t) {
        const std::uint64_t deadline = run.NowMs() + run.timing.wipeMs;
        for (int k = 0; k < 32; ++k) {
            const int half = 32 - k;
            const int diagonal = t + k - 32;
            for (int j = 0; j < 10; ++j) {
                const int i = diagonal - j;
                if (i < 0 || i >= 25) continue;
                run.Copy(run.newer, {64 * i + 32 - half, 64 * j + 32 - half, 2 * half, 2 * half});
            }
        }
        run.Flush();
        if (run.SkipRequested()) return;
        run.clock.WaitUntilTick(deadline);
    }
}

void Mosaic(TransitionRun& run) {
    constexpr std::array<int, 10> kSizes{2, 3, 4, 6, 8, 12, 16, 20, 28, 40};
    const int period = 3 * run.timing.wipeMs;
    auto show = [&](const Surface& source, int size) {
        MosaicInto(source, size, run.work, run.width, run.height);
        run.CopyAll(run.work);
        run.Flush();
        return run.SkipRequested();
    };
    for (int i = 0; i < 10;) {
        if (show(run.older, kSizes[static_cast<std::size_t>(i)])) return;
        i += run.clock.WaitNextFrame(period);
    }
    for (int i = 9; i >= 0;) {
        if (show(run.newer, kSizes[static_cast<std::size_t>(i)])) return;
        i -= run.clock.WaitNextFrame(period);
    }
    run.CopyAll(run.newer);
    run.Flush();
}

}  // namespace varnok::transitions
