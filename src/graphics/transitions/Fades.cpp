#include <algorithm>
#include <array>

#include "graphics/Transitions.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "graphics/transitions/TransitionKinds.hpp"
#include "graphics/transitions/TransitionRun.hpp"

namespace varnok::transitions {

namespace {

std::size_t GroupsOf(int pixels) {
    return static_cast<std::size_t>(std::max(pixels, 0)) * 3 / 8;
}

// Shows the work surface and reports whether the kind must leave.
bool ShowWork(TransitionRun& run, bool markSkipped = true) {
    run.CopyAll(run.work);
    run.Flush();
    return run.SkipRequested(markSkipped);
}

}  // namespace

void Crossfade(TransitionRun& run, int levelStep, int frameMs) {
    run.clock.Start();
    for (int level = 0; level <= 256;) {
        kernels::CrossfadeScreen(run.newer, run.older, level, run.work);
        if (ShowWork(run, false)) return;
        level += levelStep * run.clock.WaitNextFrame(frameMs);
    }
    run.CopyAll(run.newer);
    run.Flush();
}

void PatternWipe(TransitionRun& run, const Surface& pattern) {
    Surface& mask = run.scratch.mask;
    // The pattern should cover the screen; where it does not, the mask stays
    // 0 and the old screen shows until the final copy.
    mask.Fill(0, 0, 0);
    const int step = run.timing.step;
    // The pattern lowered first, then raised: a bright pattern byte v starts
    // to show the new screen once the level falls below v.
    for (int level = 256 - step; level > 0;) {
        kernels::MaskLower(pattern, mask, level);
        kernels::MaskedBlendScreen(run.older, run.newer, mask, run.work);
        if (ShowWork(run)) return;
        level -= step * run.clock.WaitNextFrame(run.timing.frameMs);
    }
    for (int level = 0; level < 256;) {
        kernels::MaskRaise(pattern, mask, level);
        kernels::MaskedBlendScreen(run.older, run.newer, mask, run.work);
        if (ShowWork(run)) return;
        level += step * run.clock.WaitNextFrame(run.timing.frameMs);
    }
    run.CopyAll(run.newer);
    run.Flush();
}

void SoftWipe(TransitionRun& run) {
    // 32 pixels of the new screen, then a gradient to the old over 256.
    constexpr int kBandPixels = 288;
    std::array<std::uint8_t, kBandPixels * 3> band;
    for (int i = 0; i < kBandPixels; ++i) {
        const auto m = static_cast<std::uint8_t>(i < 32 ? 0 : i - 32);
        std::fill_n(band.begin() + i * 3, 3, m);
    }
    run.CopySurface(run.older, run.work);
    // No final copy: the band's new edge leaves every column it passed
    // fully new unless late frames made it jump more than 32 pixels.
    for (int position = -280; position < 800;) {
        const int dropped = std::max(0, -position);
        const int left = std::max(0, position);
        const int pixels = std::min(kBandPixels - dropped, run.width - left);
        const std::size_t offset = static_cast<std::size_t>(left) * 3;
        if (pixels > 0)
            for (int y = 0; y < run.height; ++y)
                kernels::MaskedBlendRow(run.newer.Row(y) + offset, run.older.Row(y) + offset,
                                        GroupsOf(pixels), band.data() + dropped * 3,
                                        run.work.Row(y) + offset);
        if (ShowWork(run)) return;
        position += 8 * run.clock.WaitNextFrame(run.timing.wipeMs);
    }
}

void ColourApproach(TransitionRun& run) {
    const std::size_t bytes = static_cast<std::size_t>(run.width) * 3;
    for (int top = -124; top < 664; top += 8) {
        const std::uint64_t deadline = run.NowMs() + run.timing.wipeMs;
        // Every byte of the 128-row band moves 16 towards the new screen's.
        for (int y = std::max(top, 0); y < std::min(top + 128, run.height); ++y) {
            std::uint8_t* row = run.older.Row(y);
            const std::uint8_t* target = run.newer.Row(y);
            for (std::size_t i = 0; i < bytes; ++i) {
                int gap = target[i] - row[i];
                if (gap > 16) gap = 16;
                if (gap < -16) gap = -16;
                row[i] = static_cast<std::uint8_t>(row[i] + gap);
            }
        }
        run.CopyAll(run.older);
        run.Flush();
        if (run.SkipRequested()) return;
        run.clock.WaitUntilTick(deadline);
    }
}

void FourPhaseDissolve(TransitionRun& run, int stages) {
    std::array<std::uint8_t, 65536>& table = run.scratch.blendTable;
    run.CopySurface(run.older, run.work);
    for (int stage = 1; stage <= stages; ++stage) {
        for (int fresh = 0; fresh < 256; ++fresh)
            for (int old = 0; old < 256; ++old)
                table[static_cast<std::size_t>(fresh << 8 | old)] =
                    static_cast<std::uint8_t>((old * (stages - stage) + fresh * stage) / stages);
        // Even rows, even pixels; odd rows, odd pixels; even rows, odd
        // pixels; odd rows, even pixels.
        for (int phase = 0; phase < 4; ++phase) {
            const std::uint64_t deadline = run.NowMs() + 2 * run.timing.wipeMs;
            const int firstRow = phase & 1;
            const int firstPixel = phase == 1 || phase == 2 ? 1 : 0;
            for (int y = firstRow; y < run.height; y += 2) {
                const std::uint8_t* fresh = run.newer.Row(y);
                const std::uint8_t* old = run.older.Row(y);
                std::uint8_t* out = run.work.Row(y);
                for (int i = firstPixel * 3; i < run.width * 3; i += 6) {
                    out[i] = table[static_cast<std::size_t>(fresh[i] << 8 | old[i])];
                    out[i + 1] = table[static_cast<std::size_t>(fresh[i + 1] << 8 | old[i + 1])];
                    out[i + 2] = table[static_cast<std::size_t>(fresh[i + 2] << 8 | old[i + 2])];
                }
            }
            if (ShowWork(run, false)) return;
            run.clock.WaitUntilTick(deadline);
            run.PumpMessages();
        }
    }
}

}  // namespace varnok::transitions
