#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/Sha256.hpp"
#include "graphics/transitions/FrameClock.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using Colour = std::array<std::uint8_t, 3>;  // blue, green, red

// The old and new screens differ at every pixel: old red bytes are even, new
// ones odd.
Colour OldAt(int x, int y) {
    return {static_cast<std::uint8_t>(x * 3 + y), static_cast<std::uint8_t>(x + 5 * y),
            static_cast<std::uint8_t>(2 * (x ^ y))};
}
Colour NewAt(int x, int y) {
    return {static_cast<std::uint8_t>(255 - x - 2 * y), static_cast<std::uint8_t>(7 * x),
            static_cast<std::uint8_t>((3 * y + 40) | 1)};
}
constexpr Colour kBlack{0, 0, 0};

Colour PixelOf(const Surface& surface, int x, int y) {
    const std::uint8_t* p = surface.Row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

void Paint(Surface& surface, Colour (*colourAt)(int, int)) {
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const Colour c = colourAt(x, y);
            std::copy(c.begin(), c.end(), surface.Row(y) + x * 3);
        }
}

template <typename Rule>
Colour PerByte(Colour a, Colour b, Rule rule) {
    Colour out;
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<std::uint8_t>(rule(a[i], b[i]));
    return out;
}
// a weighs w of 256.
Colour Fade(Colour a, Colour b, int w) {
    return PerByte(a, b, [w](int p, int q) { return (p * w + q * (256 - w)) >> 8; });
}
// A masked blend with a mask byte m that is not 0: b weighs m of 255.
Colour Masked(Colour a, Colour b, int m) {
    return PerByte(a, b, [m](int p, int q) { return (p * (255 - m) + q * m) >> 8; });
}
Colour Approach(Colour from, Colour to, int by) {
    return PerByte(from, to, [by](int p, int q) { return p + std::clamp(q - p, -by, by); });
}
Colour Dissolve(Colour old, Colour fresh, int stage, int stages) {
    return PerByte(old, fresh,
                   [&](int o, int n) { return (o * (stages - stage) + n * stage) / stages; });
}

bool ShowsNewTile(const Surface& frame, int tile) {
    const int left = tile % 10 * 80, top = tile / 10 * 60;
    for (int y = top; y < top + 60; ++y)
        for (int x = left; x < left + 80; ++x)
            if (PixelOf(frame, x, y) != NewAt(x, y)) return false;
    return true;
}
int NewTiles(const Surface& frame) {
    int count = 0;
    for (int tile = 0; tile < 100; ++tile)
        count += ShowsNewTile(frame, tile);
    return count;
}
// Each row's left segment holds column 0 and its right one column 799.
int ShownSegments(const Surface& frame) {
    int count = 0;
    for (int y = 0; y < 600; ++y)
        count += (PixelOf(frame, 0, y) == NewAt(0, y)) + (PixelOf(frame, 799, y) == NewAt(799, y));
    return count;
}

struct Probe {
    int x, y;
    Colour (*expected)(int x, int y);
};

// What one transition showed: the times of its presented frames (from its
// start), the frame on show at the chosen moment and the last frame.
struct Recording {
    std::vector<std::uint64_t> presentTimes;
    Surface atMoment;
    Surface last;
    std::uint64_t durationMs = 0;
    bool busyWhileShowing = true;
};

class TransitionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game_.Start();
        Paint(oldScreen_, OldAt);
        Paint(newScreen_, NewAt);
        Paint(pattern_, [](int x, int) -> Colour {
            const std::uint8_t v = x < 400 ? 200 : 40;
            return {v, v, v};
        });
    }
    Engine& engine() { return game_.engine(); }
    HeadlessPlatform& platform() { return game_.platform(); }
    Scene& scene() { return engine().scene; }
    std::int32_t& S(int n) { return engine().state.variables.S(n); }

    // The old screen on show and kept as the previous screen, the new one
    // ready, the wipe pattern bright on the left half and dark on the right.
    void PrepareScreens() {
        scene().previousScreen.CopyFrom(oldScreen_);
        engine().display.Canvas().CopyFrom(oldScreen_);
        engine().display.PresentAll();
        scene().screen.CopyFrom(newScreen_);
        scene().overlay.CopyFrom(pattern_);
    }

    void ClickAfter(std::uint64_t ms) {
        InputEvent click;
        click.kind = InputEvent::Kind::MouseDown;
        click.button = MouseButton::Left;
        click.x = 400;
        click.y = 300;
        platform().Schedule(platform().NowMs() + ms, click);
    }

    // Runs `kind`; every presented frame takes `lagMs` to show, as on a slow
    // machine.
    Recording Run(int kind, std::optional<std::uint64_t> momentMs = {}, std::uint32_t lagMs = 0) {
        Recording rec;
        const std::uint64_t start = platform().NowMs();
        platform().onPresent = [&](const Surface& shown) {
            const std::uint64_t at = platform().NowMs() - start;
            rec.presentTimes.push_back(at);
            if (momentMs && at <= *momentMs) rec.atMoment.CopyFrom(shown);
            rec.busyWhileShowing &= engine().shell.effectRunning && engine().shell.engineBusy;
            if (lagMs != 0) platform().SleepMs(lagMs);
        };
        engine().scene.transitions.Run(kind);
        platform().onPresent = nullptr;
        rec.durationMs = platform().NowMs() - start;
        rec.last.CopyFrom(platform().presented);
        return rec;
    }

    static bool Same(const Surface& a, const Surface& b) {
        return a.ByteSize() == b.ByteSize() &&
               std::memcmp(a.Bytes().data(), b.Bytes().data(), a.ByteSize()) == 0;
    }
    bool ShowsNew(const Surface& frame) { return Same(frame, newScreen_); }
    // Hashing is slow under the sanitizers: a frame equal to the old or the
    // new screen reuses that screen's hash.
    std::string FrameSha(const Surface& frame) {
        if (Same(frame, oldScreen_)) return CachedSha(oldScreen_, oldSha_);
        if (Same(frame, newScreen_)) return CachedSha(newScreen_, newSha_);
        return Sha256Hex(frame.Bytes());
    }
    static std::string CachedSha(const Surface& screen, std::string& cached) {
        if (cached.empty()) cached = Sha256Hex(screen.Bytes());
        return cached;
    }

    test::TestGame game_{{{"main", ":a\n"}}};
    Surface pattern_{800, 600};
    Surface oldScreen_{800, 600};
    Surface newScreen_{800, 600};
    std::string oldSha_, newSha_;
};

constexpr const char* kOldSha = "d28be0516906c5ce97a8514842e554c6d2f0e7bd2c525fb4faccaa7a892f3579";
constexpr const char* kNewSha = "debde0008bbb442612bfaca52409cc08998f84fbf19babadb77ee565958b635b";
constexpr const char* kIrisCornersSha =
    "ea16bec8f95cd79758b333d61f20eeee6aebb5216f4fd79025d243b1af1031cc";

struct KindCase {
    int kind;
    std::uint64_t atMs;  // when the probes look at the screen
    std::vector<Probe> probes = {};
    int (*count)(const Surface&) = nullptr;
    int expectedCount = 0;
    std::size_t presents = 0;
    std::uint64_t durationMs = 0;
    const char* finalSha = kNewSha;
};

// With S016 = 0: W = 20 ms; the pattern wipe steps by 8 every 20 ms. The
// disc's centre values S020 = 250 and S021 = 550 are those of start-up.
const std::vector<KindCase>& KindCases() {
    static const std::vector<KindCase> cases = {
        {.kind = 0, .atMs = 0, .presents = 0, .finalSha = kOldSha},
        // Level 80 after 5, 10 and 20 frames.
        {.kind = 1,
         .atMs = 50,
         .probes = {{123, 45, [](int x, int y) { return Fade(NewAt(x, y), OldAt(x, y), 80); }}},
         .presents = 18,
         .durationMs = 170},
        {.kind = 2,
         .atMs = 150,
         .probes = {{799, 599, [](int x, int y) { return Fade(NewAt(x, y), OldAt(x, y), 80); }}},
         .presents = 34,
         .durationMs = 495},
        {.kind = 3,
         .atMs = 400,
         .probes = {{0, 0, [](int x, int y) { return Fade(NewAt(x, y), OldAt(x, y), 80); }}},
         .presents = 66,
         .durationMs = 1300},
        {.kind = 4, .atMs = 0, .probes = {{5, 5, NewAt}}, .presents = 1},
        // Frame 10 of the lowering phase: level 168 leaves mask 32 under the
        // bright half and 0 (the old screen, exactly) under the dark one.
        {.kind = 5,
         .atMs = 200,
         .probes = {{100, 100, [](int x, int y) { return Masked(OldAt(x, y), NewAt(x, y), 32); }},
                    {600, 100, OldAt}},
         .presents = 64,
         .durationMs = 1260},
        // Step 5: column 0 is open 6 pixels, column 1 five.
        {.kind = 6,
         .atMs = 100,
         .probes = {{5, 10, NewAt}, {6, 10, OldAt}, {20, 10, NewAt}, {21, 10, OldAt}},
         .presents = 65,
         .durationMs = 1400},
        // Step 5: radius 55.
        {.kind = 7,
         .atMs = 100,
         .probes = {{455, 300, NewAt}, {456, 300, OldAt}, {400, 245, NewAt}, {400, 244, OldAt}},
         .presents = 75,
         .durationMs = 1500},
        // Frame 20: the first five tiles of the shuffled list are done.
        {.kind = 8,
         .atMs = 400,
         .count = NewTiles,
         .expectedCount = 5,
         .presents = 117,  // 116 frames and the final copy
         .durationMs = 2320},
        // Step 5: even rows 0 .. 58 from the top, odd rows 599 .. 541 from
        // the bottom.
        {.kind = 9,
         .atMs = 50,
         .probes =
             {{5, 58, NewAt}, {5, 60, OldAt}, {5, 541, NewAt}, {5, 539, OldAt}, {5, 59, OldAt}},
         .presents = 60,
         .durationMs = 600},
        {.kind = 10,
         .atMs = 30,
         .probes = {{58, 5, NewAt}, {60, 5, OldAt}, {741, 5, NewAt}, {739, 5, OldAt}},
         .presents = 80,
         .durationMs = 480},
        // Step 10: the first cell's square has side 20, the next one 18.
        {.kind = 11,
         .atMs = 200,
         .probes = {{22, 22, NewAt},
                    {21, 32, OldAt},
                    {41, 41, NewAt},
                    {42, 32, OldAt},
                    {87, 32, NewAt},
                    {86, 32, OldAt}},
         .presents = 53,
         .durationMs = 1140},
        // The refining half's third frame: blocks of 20.
        {.kind = 12,
         .atMs = 720,
         .probes = {{45, 27, [](int, int) { return NewAt(40, 20); }},
                    {19, 19, [](int, int) { return NewAt(0, 0); }}},
         .presents = 21,
         .durationMs = 1200},
        // Frame 20: the band starts at -120, so column 12 has mask 100.
        {.kind = 13,
         .atMs = 400,
         .probes = {{12, 50, [](int x, int y) { return Masked(NewAt(x, y), OldAt(x, y), 100); }},
                    {170, 50, OldAt}},
         .presents = 135,
         .durationMs = 2700},
        // Six groups of 24 segments.
        {.kind = 14,
         .atMs = 100,
         .count = ShownSegments,
         .expectedCount = 144,
         .presents = 50,
         .durationMs = 1000},
        // Step 5: row 0 has been in the band 6 times, row 40 once.
        {.kind = 15,
         .atMs = 100,
         .probes = {{10, 0, [](int x, int y) { return Approach(OldAt(x, y), NewAt(x, y), 96); }},
                    {10, 40, [](int x, int y) { return Approach(OldAt(x, y), NewAt(x, y), 16); }},
                    {10, 100, OldAt}},
         .presents = 99,
         .durationMs = 1980},
        // Step 11: slanted column d is open 12 - d pixels.
        {.kind = 16,
         .atMs = 100,
         .probes = {{11, 0, NewAt},
                    {12, 0, OldAt},
                    {30, 0, NewAt},
                    {31, 0, OldAt},
                    {6, 100, NewAt},
                    {7, 100, OldAt}},
         .presents = 47,
         .durationMs = 940},
        // Stage 2, phase 1: phases 0 and 1 are at stage 2, phases 2 and 3 at 1.
        {.kind = 17,
         .atMs = 200,
         .probes =
             {{10, 10, [](int x, int y) { return Dissolve(OldAt(x, y), NewAt(x, y), 2, 16); }},
              {11, 11, [](int x, int y) { return Dissolve(OldAt(x, y), NewAt(x, y), 2, 16); }},
              {11, 10, [](int x, int y) { return Dissolve(OldAt(x, y), NewAt(x, y), 1, 16); }},
              {10, 11, [](int x, int y) { return Dissolve(OldAt(x, y), NewAt(x, y), 1, 16); }}},
         .presents = 64,
         .durationMs = 2560},
        // v = 192.
        {.kind = 18,
         .atMs = 100,
         .probes = {{10, 50, [](int, int y) { return NewAt(218, y); }},
                    {700, 50, [](int, int y) { return NewAt(492, y); }},
                    {400, 50, OldAt}},
         .presents = 13,
         .durationMs = 240},
        // v = 100.
        {.kind = 19,
         .atMs = 100,
         .probes = {{10, 50, [](int, int y) { return NewAt(710, y); }},
                    {150, 50, [](int, int y) { return OldAt(50, y); }}},
         .presents = 41,
         .durationMs = 800},
        // v = 48: old pixel (142, 85) lies under screen pixel (100, 50).
        {.kind = 20,
         .atMs = 100,
         .probes = {{100, 50, [](int x, int y) { return Fade(NewAt(x, y), OldAt(142, 85), 48); }}},
         .presents = 32,
         .durationMs = 620},
        // v = 48: the old screen 48 pixels left, the new 208 right of its place.
        {.kind = 21,
         .atMs = 100,
         .probes = {{100, 50, [](int, int y) { return Fade(kBlack, OldAt(148, y), 48); }},
                    {300, 50, [](int, int y) { return Fade(NewAt(92, y), OldAt(348, y), 48); }},
                    {780, 50, [](int, int y) { return Fade(NewAt(572, y), kBlack, 48); }}},
         .presents = 32,
         .durationMs = 620},
        {.kind = 22,
         .atMs = 100,
         .probes = {{20, 50, [](int, int y) { return Fade(NewAt(228, y), kBlack, 48); }},
                    {300, 50, [](int, int y) { return Fade(NewAt(508, y), OldAt(252, y), 48); }},
                    {700, 50, [](int, int y) { return Fade(kBlack, OldAt(652, y), 48); }}},
         .presents = 32,
         .durationMs = 620},
        {.kind = 23, .atMs = 0, .presents = 0, .finalSha = kOldSha},
    };
    return cases;
}

TEST_F(TransitionTest, EveryKindShowsItsStepsAndEnds) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        PrepareScreens();
        const Recording rec = Run(c.kind, c.atMs);
        EXPECT_EQ(rec.presentTimes.size(), c.presents);
        EXPECT_EQ(rec.durationMs, c.durationMs);
        EXPECT_TRUE(rec.busyWhileShowing);
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE("at " + std::to_string(probe.x) + "," + std::to_string(probe.y));
            EXPECT_EQ(PixelOf(rec.atMoment, probe.x, probe.y), probe.expected(probe.x, probe.y));
        }
        if (c.count) {
            EXPECT_EQ(c.count(rec.atMoment), c.expectedCount);
        }
        const std::string sha = FrameSha(rec.last);
        EXPECT_EQ(sha, c.finalSha);
        EXPECT_EQ(ShowsNew(rec.last), c.finalSha != kOldSha);
        EXPECT_EQ(S(19), 0);
        EXPECT_FALSE(engine().shell.effectRunning);
        EXPECT_FALSE(engine().shell.engineBusy);
    }
}

TEST_F(TransitionTest, S016ChoosesThePeriodsOfOneTransitionOnly) {
    struct Case {
        std::optional<int> s016;  // none: whatever the last transition left
        int kind;
        std::size_t presents;
        std::uint64_t gapMs;  // between any two presented frames
        std::uint64_t durationMs;
    };
    const Case cases[] = {
        {3, 5, 128, 20, 2540},  // level step 4 every 20 ms: 63 + 64 frames and the final copy
        {4, 6, 65, 60, 4200},   // 70 steps of 60 ms (the last 5 change nothing on screen)
        {std::nullopt, 6, 65, 20, 1400},  // S016 went back to 0
        {1, 9, 60, 5, 300},               // W = 10: each step of five row pairs lasts W / 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        if (c.s016) S(16) = *c.s016;
        PrepareScreens();
        const Recording rec = Run(c.kind);
        ASSERT_EQ(rec.presentTimes.size(), c.presents);
        for (std::size_t i = 1; i < rec.presentTimes.size(); ++i)
            ASSERT_EQ(rec.presentTimes[i] - rec.presentTimes[i - 1], c.gapMs) << "frame " << i;
        EXPECT_EQ(rec.durationMs, c.durationMs);
        EXPECT_EQ(S(16), 0);
        EXPECT_TRUE(ShowsNew(rec.last));
    }
}

TEST_F(TransitionTest, KindRulesAndFastPaths) {
    struct Case {
        const char* what;
        int kind;
        int graphicsMode, skipMode;
        std::size_t presents;
        std::uint64_t durationMs;
        bool endsNew;
    };
    const Case cases[] = {
        {"a negative kind is 1", -5, 0, 0, 18, 170, true},
        {"kind 23 draws nothing", 23, 0, 0, 0, 0, false},
        {"GMode cuts kind 0", 0, 1, 0, 1, 0, true},
        {"GMode cuts kind 8", 8, 1, 0, 1, 0, true},
        {"GMode cuts kind 17", 17, 1, 0, 1, 0, true},
        {"GMode cuts kind 23", 23, 1, 0, 1, 0, true},
        {"skip mode cuts kind 3", 3, 0, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine().settings.graphicsMode = c.graphicsMode;
        engine().shell.skipMode = c.skipMode;
        S(16) = 2;
        S(19) = 7;
        PrepareScreens();
        const Recording rec = Run(c.kind);
        EXPECT_EQ(rec.presentTimes.size(), c.presents);
        EXPECT_EQ(rec.durationMs, c.durationMs);
        EXPECT_EQ(ShowsNew(rec.last), c.endsNew);
        EXPECT_EQ(S(16), 0);
        EXPECT_EQ(S(19), 0);
        EXPECT_FALSE(engine().shell.effectRunning || engine().shell.engineBusy);
    }
}

TEST_F(TransitionTest, AClickShowsTheNewScreenAtOnce) {
    struct Case {
        int kind;
        std::int32_t s019;  // the dissolves and crossfades leave it 0
        std::uint64_t durationMs;
    };
    // The click at 100 ms is seen by the wait after the frame shown then or
    // just before, and the next shown frame ends the transition.
    const Case cases[] = {{8, 1, 120}, {2, 0, 120}, {17, 0, 120}, {6, 1, 100}, {15, 1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        PrepareScreens();
        ClickAfter(100);
        const Recording rec = Run(c.kind);
        EXPECT_EQ(rec.durationMs, c.durationMs);
        EXPECT_TRUE(ShowsNew(rec.last));
        EXPECT_EQ(S(19), c.s019);
        EXPECT_EQ(engine().shell.skipRequest, 1);
    }
}

TEST_F(TransitionTest, TheDissolveTakesItsStageCountFromS016) {
    struct Case {
        int s016;
        int stages;
        std::uint64_t durationMs;  // 4 phases of 2 W per stage
    };
    const Case cases[] = {{0, 16, 2560}, {200, 16, 2560}, {2, 2, 320}, {1, 1, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE("S016 " + std::to_string(c.s016));
        S(16) = c.s016;
        PrepareScreens();
        const std::uint64_t firstStageShown = c.durationMs / c.stages * 3 / 4;
        const Recording rec = Run(17, firstStageShown);
        EXPECT_EQ(rec.presentTimes.size(), static_cast<std::size_t>(4 * c.stages));
        EXPECT_EQ(rec.durationMs, c.durationMs);
        // After the first stage's four phases every pixel is at stage 1.
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {799, 599}})
            EXPECT_EQ(PixelOf(rec.atMoment, x, y), Dissolve(OldAt(x, y), NewAt(x, y), 1, c.stages));
        EXPECT_TRUE(ShowsNew(rec.last));
    }
}

TEST_F(TransitionTest, TheIrisRadiusFollowsTheCentreValues) {
    struct Case {
        std::int32_t s020, s021;
        std::size_t steps;  // radius 5, 15, ... below max(|S020 - 400|, |S021 - 300|) + 500
        bool cornersNew;
        const char* finalSha;
    };
    const Case cases[] = {
        {0, 0, 90, true, kNewSha},               // up to radius 895
        {400, 300, 50, false, kIrisCornersSha},  // up to 495: the corners keep the old screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("S020 " + std::to_string(c.s020));
        S(20) = c.s020;
        S(21) = c.s021;
        PrepareScreens();
        const Recording rec = Run(7);
        EXPECT_EQ(rec.presentTimes.size(), c.steps);
        for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}})
            EXPECT_EQ(PixelOf(rec.last, x, y), c.cornersNew ? NewAt(x, y) : OldAt(x, y));
        EXPECT_EQ(PixelOf(rec.last, 400, 0), NewAt(400, 0));
        EXPECT_EQ(PixelOf(rec.last, 0, 300), NewAt(0, 300));
        EXPECT_EQ(FrameSha(rec.last), c.finalSha);
    }
}

TEST_F(TransitionTest, ThePreviousScreenChangesOnlyWhereTheRulesSay) {
    struct Case {
        const char* what;
        int kind;
        std::int32_t s150;
        bool previousBecomesNew;
    };
    const Case cases[] = {
        {"a cut keeps it", 4, 0, false},
        {"full-screen text mode copies the new screen", 4, 1, true},
        {"the colour approach works in it", 15, 0, true},
        {"the slanted blinds draw into it", 16, 0, true},
        {"the blinds keep it", 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S(150) = c.s150;
        PrepareScreens();
        Run(c.kind);
        EXPECT_EQ(ShowsNew(scene().previousScreen), c.previousBecomesNew);
        EXPECT_EQ(PixelOf(scene().previousScreen, 3, 3),
                  c.previousBecomesNew ? NewAt(3, 3) : OldAt(3, 3));
    }
}

TEST_F(TransitionTest, LateFramesAreSkippedAndOnlyTheSoftWipeKeepsTheirGaps) {
    struct Case {
        int kind;
        std::uint32_t lagMs;  // what showing one frame takes
        std::size_t presents;
        int newTiles;  // of the 100 80 x 60 tiles, at the end
    };
    const Case cases[] = {
        {1, 100, 3, 100},  // levels 0 and 176, then the final copy
        // The band jumps 48 pixels a frame, past its 32-pixel new edge.
        {13, 100, 23, 0},
        // Three frames a step: the level-0 passes finish every tile but the
        // last of the list, and the final copy finishes that one.
        {8, 50, 40, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        PrepareScreens();
        const Recording rec = Run(c.kind, std::nullopt, c.lagMs);
        EXPECT_EQ(rec.presentTimes.size(), c.presents);
        EXPECT_EQ(NewTiles(rec.last), c.newTiles);
    }
}

TEST(FrameClock, CountsTheFramesThatPassedAndCatchesUp) {
    struct Case {
        std::uint32_t busyMs;  // spent since the frame base
        int frames;
        std::uint64_t endsAtMs;  // from the base
    };
    const Case cases[] = {{0, 1, 20}, {19, 1, 20}, {20, 2, 40}, {45, 3, 60}};
    test::TestGame game({{"main", ":a\n"}});
    game.Start();
    FrameClock clock(game.engine());
    for (const Case& c : cases) {
        SCOPED_TRACE("busy " + std::to_string(c.busyMs));
        clock.Start();
        const std::uint64_t base = game.platform().NowMs();
        game.platform().SleepMs(c.busyMs);
        EXPECT_EQ(clock.WaitNextFrame(20), c.frames);
        EXPECT_EQ(game.platform().NowMs() - base, c.endsAtMs);
        // The next frame follows on from where this one ended.
        EXPECT_EQ(clock.WaitNextFrame(20), 1);
        EXPECT_EQ(game.platform().NowMs() - base, c.endsAtMs + 20);
    }
}

TEST(FrameClock, WaitsProcessPendingInput) {
    test::TestGame game({{"main", ":a\n"}});
    game.Start();
    Engine& engine = game.engine();
    FrameClock clock(engine);
    engine.shell.effectRunning = true;
    game.Click();
    clock.Start();
    clock.WaitNextFrame(20);  // messages first, then the sleep
    EXPECT_EQ(engine.shell.skipRequest, 1);
    engine.shell.skipRequest = 0;
    const std::uint64_t now = game.platform().NowMs();
    game.Click();
    clock.WaitUntilTick(now - 5);  // a deadline already passed: no sleep
    EXPECT_EQ(game.platform().NowMs(), now);
    EXPECT_EQ(engine.shell.skipRequest, 1);
}

// W_PAT is an 800 x 600 overlay picture whose left half (the image) is grey
// 90 and whose right half (its mask) is 255; C_OV is a 200 x 100 one of grey
// 120 with a full mask. With S020 = 0 the overlay is drawn at (S021, S022).
TEST(Wipeset, ReplacesTheOverlayPictureAndName) {
    const std::string script =
        "!S020=0\n!S021=0\n!S022=0\n@gra A_BG\n@ovr C_OV\n@wipeset W_PAT\n@gra A_BG\n";
    test::TestGame game({{"main", script}});
    Surface pattern(800, 600);
    Paint(pattern, [](int x, int) -> Colour {
        const std::uint8_t v = x < 400 ? 90 : 255;
        return {v, v, v};
    });
    Surface overlay(200, 100);
    Paint(overlay, [](int x, int) -> Colour {
        const std::uint8_t v = x < 100 ? 120 : 255;
        return {v, v, v};
    });
    test::WriteMediaArchive(
        game.folder / "vk_gra.vnk",
        {{"A_BG", test::LiteralPackedPicture(test::SolidPicture(800, 600, 10, 20, 30))},
         {"C_OV", test::LiteralPackedPicture(overlay)},
         {"W_PAT", test::LiteralPackedPicture(pattern)}});
    game.Start();
    game.RunFor(5000);
    const Scene& scene = game.engine().scene;
    EXPECT_EQ(game.engine().state.scene.overlay.View(), "W_PAT");
    ASSERT_EQ(scene.overlay.Width(), 800);
    EXPECT_TRUE(std::equal(scene.overlay.Bytes().begin(), scene.overlay.Bytes().end(),
                           pattern.Bytes().begin()));
    EXPECT_EQ(game.S(35), 1);
    // Through a full mask a byte shows one less.
    EXPECT_EQ(PixelOf(scene.scene, 50, 50), (Colour{89, 89, 89}));
    EXPECT_EQ(PixelOf(scene.scene, 399, 599), (Colour{89, 89, 89}));
    EXPECT_EQ(PixelOf(scene.scene, 400, 300), (Colour{10, 20, 30}));
}

}  // namespace
}  // namespace varnok
