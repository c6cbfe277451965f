/*
 * Runs animations and movies through a whole test game and checks what reaches the display, when,
 * and what the script does afterwards. The fixtures write an archive or movie file, start a game
 * on a short script and let its clock run. AnimationTest records a time and a grey level at each
 * present, so frames with distinct greys tell which one was shown. The script sets V001 after the
 * effect, which shows that it went on. Plain tests cover the catch-up arithmetic and the doubling
 * of pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Files.hpp"
#include "graphics/effects/FrameAnimation.hpp"
#include "graphics/effects/FrameScaler.hpp"
#include "graphics/format/AnimationEntry.hpp"
#include "graphics/format/JpegEncoder.hpp"
#include "movie-encoder/MovieEncoder.hpp"
#include "support/SoundFixtures.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes GreyJpeg(int width, int height, std::uint8_t grey) {
    std::string error;
    Bytes jpeg = EncodeJpegPicture(test::SolidPicture(width, height, grey, grey, grey), 95, &error);
    EXPECT_FALSE(jpeg.empty()) << error;
    return jpeg;
}

AnimationSource::Frame MakeFrame(AnimationFrameKind kind, std::uint8_t grey, int width = 160,
                                 int height = 120, std::int16_t x = 0, std::int16_t y = 0) {
    AnimationSource::Frame frame;
    frame.kind = kind;
    frame.x = x;
    frame.y = y;
    // A catch-up point carries no picture of its own; playback redraws a key frame there.
    if (kind != AnimationFrameKind::CatchUp) frame.jpeg = GreyJpeg(width, height, grey);
    return frame;
}

Bytes Entry(const AnimationSource& source) {
    std::string error;
    auto entry = EncodeAnimationEntry(source, &error);
    EXPECT_TRUE(entry) << error;
    return entry.value_or(Bytes{});
}

// The grey of a picture as JPEG gives it back: within a few levels.
bool Near(int value, int grey) {
    // The frames told apart with this differ by at least 20 levels, so a tolerance of 3 cannot
    // confuse two of them.
    return std::abs(value - grey) <= 3;
}

TEST(AnimationCatchUp, AStepOf250MsAtA100MsPeriodSkipsTwoFrames) {
    // Two whole periods have passed, so the next frame is the third one on, due at 300 ms: 50 ms
    // of sleep remain.
    const CatchUpStep late = NextAnimationStep(250, 100);
    EXPECT_EQ(late.advance, 3u);
    EXPECT_EQ(late.skipped, 2u);
    EXPECT_EQ(late.sleepMs, 50);
    const CatchUpStep onTime = NextAnimationStep(30, 100);
    EXPECT_EQ(onTime.advance, 1u);
    EXPECT_EQ(onTime.skipped, 0u);
    EXPECT_EQ(onTime.sleepMs, 70);
    // Taking exactly one period still counts as on time: the next frame follows without sleep and
    // nothing is skipped.
    const CatchUpStep exact = NextAnimationStep(100, 100);
    EXPECT_EQ(exact.advance, 1u);
    EXPECT_EQ(exact.sleepMs, 0);
    // Late by whole periods: no sleep.
    EXPECT_EQ(NextAnimationStep(300, 100).sleepMs, 100);
}

TEST(ScaleTwice, BlocksWithoutQualityAndMeansWithIt) {
    Surface source(3, 3);
    const std::uint8_t values[3][3] = {{0, 100, 200}, {50, 150, 250}, {10, 20, 30}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                source.Row(y)[x * 3 + c] = values[y][x];
    // The first channel is enough, as the source has the same value in all three.
    const auto at = [](const Surface& s, int x, int y) { return s.Row(y)[x * 3]; };

    Surface blocks;
    ScaleTwice(source, blocks, false);
    ASSERT_EQ(blocks.Width(), 6);
    ASSERT_EQ(blocks.Height(), 6);
    // Each source pixel fills a block of 2 x 2.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(at(blocks, x, y), values[y / 2][x / 2]);

    Surface smooth;
    // With quality, even positions hold source pixels and odd ones the mean of their neighbours.
    // Each neighbour is halved before adding, so two odd values lose one level.
    ScaleTwice(source, smooth, true);
    EXPECT_EQ(at(smooth, 0, 0), 0);
    EXPECT_EQ(at(smooth, 1, 0), 50);  // (0 >> 1) + (100 >> 1)
    EXPECT_EQ(at(smooth, 2, 0), 100);
    EXPECT_EQ(at(smooth, 3, 0), 150);
    EXPECT_EQ(at(smooth, 5, 0), at(smooth, 4, 0));  // the last column repeats
    EXPECT_EQ(at(smooth, 0, 1), 25);                // between rows 0 and 2
    // Column 1 holds 50 in row 0 and (50 >> 1) + (150 >> 1) = 100 in row 2; row 1 lies between
    // them, at 75.
    EXPECT_EQ(at(smooth, 1, 1), (50 >> 1) + (100 >> 1));
    EXPECT_EQ(at(smooth, 0, 2), 50);
    // The last two rows repeat the two before them.
    for (int x = 0; x < 6; ++x) {
        // So row 4 begins with 50, not with the 10 of the source's last row.
        EXPECT_EQ(at(smooth, x, 4), at(smooth, x, 2));
        EXPECT_EQ(at(smooth, x, 5), at(smooth, x, 3));
    }
}

// The display's grey at (x, y) after each present.
struct AnimationTest : ::testing::Test {
    std::unique_ptr<test::TestGame> game;
    // The platform's clock in milliseconds and the grey at `probe`, one entry per present while an
    // effect runs.
    std::vector<std::pair<std::uint64_t, int>> shown;
    // A display position. It has to lie inside the animation's frames, or the greys say nothing
    // about them.
    Point probe{50, 50};
    // Runs inside the present, after the grey is recorded. It may sleep to imitate slow drawing.
    // Set it before Play, so that no present is missed.
    std::function<void(int grey)> onFrame;

    void Play(const std::string& script, const AnimationSource& source) {
        std::initializer_list<std::pair<std::string, std::string>> scripts = {{"main", script}};
        game = std::make_unique<test::TestGame>(scripts);
        // The archive has to be in the game's folder before Start, and the callback below is in
        // place by then as well.
        test::WriteMediaArchive(game->folder / "vk_anim.vnk", {{"OP", Entry(source)}});
        game->platform().audioOutput = true;
        game->platform().onPresent = [this](const Surface& display) {
            // Leaves out presents made outside an effect, so counts of `shown` refer to the
            // animation.
            if (!game->engine().shell.effectRunning) return;
            const int grey = display.Row(probe.y)[probe.x * 3];
            shown.push_back({game->platform().NowMs(), grey});
            if (onFrame) onFrame(grey);
        };
        game->Start();
    }
    Engine& engine() { return game->engine(); }
};

TEST_F(AnimationTest, ALateStepSkipsPartialFramesAndRedrawsTheKeyFrameItPassed) {
    AnimationSource source;
    source.periodMs = 100;
    source.frames = {MakeFrame(AnimationFrameKind::Key, 40),
                     MakeFrame(AnimationFrameKind::Key, 80),
                     MakeFrame(AnimationFrameKind::Partial, 120, 32, 32, 40, 40),
                     MakeFrame(AnimationFrameKind::Key, 160),
                     MakeFrame(AnimationFrameKind::CatchUp, 0),
                     MakeFrame(AnimationFrameKind::Key, 200)};
    // Frame 1 may be slowed just once, or a later present of the same grey would add another
    // delay.
    bool slowed = false;
    onFrame = [&](int grey) {
        // Drawing frame 1 takes 250 ms.
        if (!slowed && Near(grey, 80)) {
            slowed = true;
            // Sleeping moves the game's clock from 100 to 350 ms. The next step is then 3 frames,
            // past partial 2 and key 3 to the catch-up point 4, due at 400 ms.
            game->platform().SleepMs(250);
        }
    };
    Play("@anim OP,0,0,0\n!V001=1\n", source);
    game->RunFor(2000);
    EXPECT_EQ(game->V(1), 1);
    std::vector<int> greys;
    for (const auto& [at, grey] : shown)
        greys.push_back(grey);
    // Frames 0 and 1, the catch-up point, frame 5, and one more present of the last picture at the
    // end.
    ASSERT_EQ(greys.size(), 5u);
    EXPECT_TRUE(Near(greys[0], 40));
    EXPECT_TRUE(Near(greys[1], 80));
    EXPECT_TRUE(Near(greys[2], 160));  // the catch-up point redraws frame 3
    EXPECT_TRUE(Near(greys[3], 200));
    EXPECT_TRUE(Near(greys[4], 200));  // the last frame, kept
    // Frame 5 is due at 500 ms.
    EXPECT_EQ(shown[3].first - shown[0].first, 500u);
    // The screen surface, not just the display, must keep the last frame; byte 150 is pixel 50.
    EXPECT_TRUE(Near(engine().scene.screen.Row(50)[150], 200));
}

TEST_F(AnimationTest, TheCatchUpPointShowsTheNewestKeyFramePassed) {
    AnimationSource source;
    source.periodMs = 100;
    // The late step passes two key frames, 2 and 3. Only the newer one may be drawn at the
    // catch-up point.
    source.frames = {
        MakeFrame(AnimationFrameKind::Key, 40),    MakeFrame(AnimationFrameKind::Key, 80),
        MakeFrame(AnimationFrameKind::Key, 120),   MakeFrame(AnimationFrameKind::Key, 160),
        MakeFrame(AnimationFrameKind::CatchUp, 0), MakeFrame(AnimationFrameKind::Key, 200)};
    bool slowed = false;
    onFrame = [&](int grey) {
        if (!slowed && Near(grey, 80)) {
            slowed = true;
            game->platform().SleepMs(250);
        }
    };
    Play("@anim OP,0,0,0\n!V001=1\n", source);
    game->RunFor(2000);
    std::vector<int> greys;
    for (const auto& [at, grey] : shown)
        greys.push_back(grey);
    ASSERT_EQ(greys.size(), 5u);
    EXPECT_TRUE(Near(greys[2], 160));  // frame 3, not frame 2 after it
    EXPECT_TRUE(Near(greys[3], 200));
}

AnimationSource TenFrames() {
    AnimationSource source;
    source.periodMs = 100;
    // Greys run from 20 to 200 in steps of 20, so the last frame is the one near 200.
    for (int i = 0; i < 10; ++i)
        source.frames.push_back(
            MakeFrame(AnimationFrameKind::Key, static_cast<std::uint8_t>(20 + 20 * i)));
    return source;
}

TEST_F(AnimationTest, AClickEndsASkippableAnimationOnItsLastFrameAndSetsS036) {
    Play("@anim OP,0,0,V010+1\n!V001=1\n", TenFrames());
    // The event is built in place and falls between the frames due at 200 and 300 ms.
    game->platform().Schedule(game->platform().NowMs() + 250, [] {
        InputEvent click;
        click.kind = InputEvent::Kind::MouseDown;
        click.x = 400;
        click.y = 300;
        return click;
    }());
    game->RunFor(2000);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_EQ(game->S(36), 1);
    ASSERT_GE(shown.size(), 2u);
    // Played to its end, this animation makes 11 presents; fewer than 6 shows that it was cut
    // short.
    EXPECT_LT(shown.size(), 6u);
    EXPECT_TRUE(Near(shown.back().second, 200));
    EXPECT_TRUE(Near(engine().scene.screen.Row(50)[150], 200));
}

// A frame period comes from the entry: one of a minute must not hold the
// window's messages for a minute, and a click skips at once.
TEST_F(AnimationTest, AClickInALongFramePeriodSkipsAtOnce) {
    AnimationSource source;
    source.periodMs = 60000;
    source.frames = {MakeFrame(AnimationFrameKind::Key, 40),
                     MakeFrame(AnimationFrameKind::Key, 80)};
    Play("@anim OP,0,0,V010+1\n!V001=1\n", source);
    const std::uint64_t start = game->platform().NowMs();
    InputEvent click;
    click.kind = InputEvent::Kind::MouseDown;
    click.x = 400;
    click.y = 300;
    game->platform().Schedule(start + 500, click);
    game->RunFor(2000);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_EQ(game->S(36), 1);
    // RunFor alone accounts for 2000 ms, so the bound fails if the minute is slept through in one
    // piece.
    EXPECT_LT(game->platform().NowMs() - start, 2100u);
    EXPECT_TRUE(Near(engine().scene.screen.Row(50)[150], 80));  // ended on its last frame
}

TEST_F(AnimationTest, AClickDuringANonSkippableAnimationIsIgnored) {
    Play("@anim OP,0,0,0\n!V001=1\n", TenFrames());
    InputEvent click;
    click.kind = InputEvent::Kind::MouseDown;
    game->platform().Schedule(game->platform().NowMs() + 250, click);
    game->RunFor(2000);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_EQ(game->S(36), 0);
    // Ten frames and the closing present of the last one.
    EXPECT_EQ(shown.size(), 11u);
    // Frame 9 comes at 9 x 100 ms, so the ignored click neither shortened nor delayed anything.
    EXPECT_EQ(shown[9].first - shown[0].first, 900u);
}

TEST_F(AnimationTest, TheSoundTrackPlaysForTheAnimation) {
    AnimationSource source = TenFrames();
    source.sound = test::DeltaTrack(1, 22050, 1, Bytes(22050, 0x80));
    game.reset();
    bool soundDuring = false;
    // The slot is released when the animation ends, so it has to be sampled while frames are
    // shown.
    onFrame = [&](int) { soundDuring |= engine().sound.slots.Name(5) == "(animation)"; };
    Play("@anim OP,0,0,0\n!V001=1\n", source);
    game->RunFor(2000);
    EXPECT_TRUE(soundDuring);
    EXPECT_FALSE(engine().sound.slots.Holds(5));
}

TEST_F(AnimationTest, ALongSoundTrackIsStreamedFromTheArchive) {
    AnimationSource source = TenFrames();
    // The sound data is 1000 bytes over kAnimationSoundLoadLimit, which makes the engine stream it
    // as music instead of loading it whole.
    source.sound = test::DeltaTrack(1, 22050, 1, Bytes(kAnimationSoundLoadLimit + 1000, 0x80));
    bool streamed = false;
    onFrame = [&](int) { streamed |= engine().music.source == MusicStream::Source::Animation; };
    Play("@anim OP,0,0,0\n!V001=1\n", source);
    game->RunFor(2000);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_TRUE(streamed);
    // The stream must be let go once the animation is over.
    EXPECT_EQ(engine().music.source, MusicStream::Source::None);
}

TEST_F(AnimationTest, TheHalfSizeFormDoublesItsFramesOverAWhiteScreen) {
    AnimationSource source;
    source.periodMs = 33;
    source.width = 100;
    source.height = 75;
    source.frames = {MakeFrame(AnimationFrameKind::Key, 60, 100, 75),
                     MakeFrame(AnimationFrameKind::Partial, 180, 16, 16, 0, 0)};
    // The 100 x 75 frame doubles to 200 x 150 at (10, 20) and so covers x 10 to 209 and y 20 to
    // 169; the probe is at (200, 160).
    probe = {10 + 190, 20 + 140};  // inside the doubled frame, near its corner
    Play("@animq OP,10,20,0\n!V001=1\n", source);
    game->RunFor(1000);
    EXPECT_EQ(game->V(1), 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Near(shown.front().second, 60));
    const Surface& display = engine().display.Visible();
    // The 16 x 16 partial covers 32 x 32 on the display, so (20, 30) lies inside it, while (110,
    // 120) below still shows the key frame.
    EXPECT_TRUE(Near(display.Row(20 + 10)[(10 + 10) * 3], 180));  // the partial, doubled
    EXPECT_TRUE(Near(display.Row(20 + 100)[(10 + 100) * 3], 60));
    // Row 171 is just past the frame's last row, 169.
    EXPECT_FALSE(Near(display.Row(20 + 151)[(10 + 50) * 3], 60));  // below the frame
    // The screen surface is white and keeps no frame.
    EXPECT_EQ(engine().scene.screen.Row(50)[60 * 3], 255);
    EXPECT_EQ(engine().settings.animationQuality, 1);
}

TEST(AnimationDamage, ADamagedEntryIsLeftOutWithAWarningNamingIt) {
    test::TestGame game({{"main", "@anim BAD,0,0,1\n@anim SHORT,0,0,1\n!V001=1\n"}});
    Bytes entry = Entry(TenFrames());
    // Half an entry still has a readable header, unlike the three bytes of BAD, so the two fail in
    // different checks. The script must get past both.
    Bytes cut(entry.begin(), entry.begin() + static_cast<long>(entry.size() / 2));
    test::WriteMediaArchive(game.folder / "vk_anim.vnk", {{"BAD", {1, 2, 3}}, {"SHORT", cut}});
    game.Start();
    game.RunFor(300);
    EXPECT_EQ(game.V(1), 1);
    int named = 0;
    for (const std::string& m : game.diagnostics.messages)
        named += (m.find("animation BAD") != std::string::npos) +
                 (m.find("animation SHORT") != std::string::npos);
    EXPECT_EQ(named, 2);
}

TEST_F(AnimationTest, TheHalfSizeFormKeepsThirtyFramesASecondForAPeriodOf33) {
    AnimationSource source;
    source.periodMs = 33;
    source.width = 32;
    source.height = 24;
    // The 31 frames get greys from 20 to 230, which still fits a byte.
    for (int i = 0; i < 31; ++i)
        source.frames.push_back(
            MakeFrame(AnimationFrameKind::Key, static_cast<std::uint8_t>(20 + 7 * i), 32, 24));
    probe = {10, 10};
    Play("@animq OP,0,0,0\n!V001=1\n", source);
    game->RunFor(2000);
    // The 31 frames and the closing present.
    ASSERT_EQ(shown.size(), 32u);
    // Frame 30 is due 30 x 33,333 us = 1000 ms after the first.
    EXPECT_EQ(shown[30].first - shown[0].first, 1000u);
}

TEST_F(AnimationTest, AnUnknownNameDoesNothing) {
    Play("@anim NONE,0,0,1\n!V001=1\n", TenFrames());
    game->RunFor(200);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_TRUE(shown.empty());
}

// Movies: a grey one, lighter frame by frame, with a tone.
Bytes EncodeTestMovie(int frames) {
    MovieRecipe recipe;
    recipe.width = 160;
    recipe.height = 120;
    recipe.framesPerSecond = 25;
    recipe.frameCount = frames;
    // The grey rises by 2 a frame and wraps to 0 at frame 118, so long movies suit just the tests
    // that ignore the picture.
    recipe.drawFrame = [](int index, Surface& frame) {
        const auto grey = static_cast<std::uint8_t>(20 + index * 2);
        frame.Fill(grey, grey, grey);
    };
    // The tone has as many samples as the frames last: 50 frames at 25 a second make 88,200
    // samples, two seconds.
    recipe.sound = {2, 44100, test::Sine(2, 44100, 440, 44100 * frames / 25)};
    std::string error;
    auto movie = EncodeMovie(recipe, &error);
    EXPECT_TRUE(movie) << error;
    return movie.value_or(Bytes{});
}

struct MovieTest : ::testing::Test {
    std::unique_ptr<test::TestGame> game;
    void Play(int frames) {
        game = std::make_unique<test::TestGame>(
            std::initializer_list<std::pair<std::string, std::string>>{
                {"main", "@movie Movies\\OP.MPG\n!V001=1\n"}});
        // The script asks for Movies\OP.MPG while the file is movies/op.mpg, so the lookup must
        // ignore case and accept a backslash.
        std::filesystem::create_directories(game->folder / "movies");
        EXPECT_TRUE(WriteFileAtomically(game->folder / "movies" / "op.mpg", EncodeTestMovie(frames))
                        .empty());
        game->platform().audioOutput = true;
        game->Start();
        // Play returns about 100 ms into the movie, which the tests count from.
        game->RunFor(100);
    }
    Engine& engine() { return game->engine(); }
};

TEST_F(MovieTest, PlaysHeadlessToItsEndWithItsSound) {
    Play(50);
    EXPECT_TRUE(engine().effectSet.movie.Playing());
    // The script waits at the movie, so the line after it has not run yet.
    EXPECT_EQ(game->V(1), 0);
    EXPECT_EQ(engine().sound.slots.Name(5), "(movie)");
    game->RunFor(1000);
    EXPECT_TRUE(engine().effectSet.movie.Playing());
    const int grey = engine().display.Visible().Row(300)[400 * 3];
    // The first frame has grey 20. About 1.1 seconds in, the level should be near 74, so more than
    // 30 proves that the picture moves on.
    EXPECT_GT(grey, 30);
    // This takes the clock to about 2.6 seconds, past the end of the two-second movie.
    game->RunFor(1500);
    EXPECT_FALSE(engine().effectSet.movie.Playing());
    EXPECT_FALSE(engine().shell.engineBusy);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_FALSE(engine().sound.slots.Holds(5));
}

TEST_F(MovieTest, AClickAfterTheGracePeriodEndsIt) {
    Play(250);  // ten seconds
    // This click comes about 100 ms in, the second one at about 1.5 seconds; the grace period must
    // end between them.
    game->Click();
    game->RunFor(200);
    EXPECT_TRUE(engine().effectSet.movie.Playing());  // still in the grace period
    game->RunFor(1200);
    game->Click();
    game->RunFor(200);
    // The movie lasts ten seconds, so it cannot have ended by itself.
    EXPECT_FALSE(engine().effectSet.movie.Playing());
    EXPECT_EQ(game->V(1), 1);
}

TEST(MovieFailures, AMissingOrUndecodableFileIsSkippedWithAWarningNamingIt) {
    test::TestGame game({{"main", "@movie none.mpg\n@movie bad.mpg\n!V001=1\n"}});
    // This file exists but holds one repeated byte, so it fails at decoding, whereas none.mpg is
    // not there to open.
    ASSERT_TRUE(WriteFileAtomically(game.folder / "bad.mpg", Bytes(4000, 0x47)).empty());
    game.Start();
    game.RunFor(200);
    // Neither failure may stop the script before its last line.
    EXPECT_EQ(game.V(1), 1);
    int named = 0;
    for (const std::string& m : game.diagnostics.messages)
        named +=
            (m.find("none.mpg") != std::string::npos) + (m.find("bad.mpg") != std::string::npos);
    EXPECT_EQ(named, 2);
}

}  // namespace
}  // namespace varnok
