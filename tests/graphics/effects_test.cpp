/*
 * Plays short scripts in a test game and judges the effects by what reaches the platform: the
 * presented pictures, their times and the window position. Make has to come first, as it builds
 * the game, its scripts and its picture archive; then the game is started and run for a given
 * time. The present callback adds to the shared lists only while recording is on, so a test
 * chooses the moment its measurements begin. The derived fixtures add the pictures for sprite
 * motion and background animation. Most checks rest on the blue value, which is 10 for the plain
 * A_BG screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StateDump.hpp"
#include "graphics/effects/BackgroundAnimation.hpp"
#include "graphics/effects/WindowEffects.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::LiteralPackedPicture;
using test::SolidPicture;
using Pictures = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// A picture of 1600 x 600 whose left half is one grey and whose right half,
// its mask, is all 255.
std::vector<std::uint8_t> OverlayFrame(std::uint8_t grey) {
    Surface picture(1600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1600; ++x)
            for (int c = 0; c < 3; ++c)
                picture.Row(y)[x * 3 + c] = x < 800 ? grey : 255;
    return LiteralPackedPicture(picture);
}

// One frame as the player saw it: when, and the pixel at (400, 100).
struct Shown {
    std::uint64_t atMs;
    std::uint8_t blue, green, red;
};

// The game is held by pointer because it can only be built once the test has handed its scripts to
// Make. Every present while recording adds one entry to shown and one to windowAt, so equal
// indexes belong to the same picture.
struct EffectsTest : ::testing::Test {
    std::unique_ptr<test::TestGame> game;
    std::vector<Shown> shown;
    std::vector<Point> windowAt;
    bool recording = false;

    void Make(const std::string& script, const std::string& effect = "", Pictures pictures = {}) {
        // The array behind the list lives as long as this variable, so its strings are still there
        // when the game is constructed from it.
        std::initializer_list<std::pair<std::string, std::string>> scripts = {{"main", script},
                                                                              {"effect", effect}};
        game = std::make_unique<test::TestGame>(scripts);
        // Every test gets the background under the same name and lists only the pictures it needs
        // besides. The bytes 10, 20, 30 are blue, green and red.
        pictures.push_back({"A_BG", LiteralPackedPicture(SolidPicture(800, 600, 10, 20, 30))});
        test::WriteMediaArchive(game->folder / "vk_gra.vnk", pictures);
        game->platform().onPresent = [this](const Surface& display) {
            if (!recording) return;
            // Three bytes a pixel, so this is column 400 of row 100.
            const std::uint8_t* p = display.Row(100) + 400 * 3;
            shown.push_back({game->platform().NowMs(), p[0], p[1], p[2]});
            windowAt.push_back(game->platform().WindowPosition());
        };
    }
    // Runs the script up to "!V001=1", then records while the rest runs.
    void Run(std::uint64_t ms = 3000) {
        game->Start();
        // Tests that count pictures put a @sleep ahead of the effect so that it begins after these
        // 200 ms; otherwise its first pictures would be missing from shown.
        game->RunFor(200);
        recording = true;
        game->RunFor(ms);
    }
    Engine& engine() { return game->engine(); }
};

TEST(ShakeOffset, TypeZeroAlternatesWithBitOneOfTheSwing) {
    EXPECT_EQ(ShakeOffset(0, 20, 0).y, -20);  // 20 = 10100b: bit 1 clear
    // 18 = 10010b has bit 1 set and stays positive, while 16 = 10000b has it clear and is negated.
    EXPECT_EQ(ShakeOffset(0, 18, 0).y, 18);
    EXPECT_EQ(ShakeOffset(0, 16, 0).y, -16);
    EXPECT_EQ(ShakeOffset(1, 18, 0).x, 18);
    // For type 2 the third argument chooses one of eight directions, and larger values wrap
    // around.
    EXPECT_EQ(ShakeOffset(2, 6, 3).x, 6);  // down-right
    EXPECT_EQ(ShakeOffset(2, 6, 3).y, 6);
    EXPECT_EQ(ShakeOffset(2, 6, 8).y, -6);  // 8 mod 8: up
    EXPECT_EQ(ShakeOffset(5, 6, 0).x, 0);
}

TEST_F(EffectsTest, ShakeSwingsByTwentyEighteenSixteenAndEndsWhereItStarted) {
    Make("@gra A_BG\n@sleep 60\n@shake 0\n!V001=1\n");
    game->Start();
    game->RunFor(100);
    // Taken while the script still sleeps, so the offsets below are measured from the window's
    // place at rest.
    const Point home = game->platform().WindowPosition();
    recording = true;
    game->RunFor(2000);
    ASSERT_GE(windowAt.size(), 11u);
    EXPECT_EQ(windowAt[0].y - home.y, -20);
    EXPECT_EQ(windowAt[1].y - home.y, 18);
    EXPECT_EQ(windowAt[2].y - home.y, -16);
    EXPECT_EQ(windowAt[0].x, home.x);
    EXPECT_EQ(game->platform().WindowPosition().y, home.y);
    EXPECT_EQ(game->platform().WindowPosition().x, home.x);
    EXPECT_EQ(game->V(1), 1);
}

TEST_F(EffectsTest, AnEffectScriptLineLeftOutIsWarnedOfOnce) {
    Make("@gra A_BG\n@effect long\n@effect long\n!V001=1\n", ":LONG\nF,2147483647\n");
    // The step is shortened to ten seconds and played twice, so the script needs about 20 of these
    // 30 seconds to reach its last line.
    Run(30000);
    EXPECT_EQ(game->V(1), 1);
    int warnings = 0;
    for (const auto& message : game->diagnostics.messages)
        warnings += message.find("effect script line 2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(EffectsTest, ShakeAndEffectAreLeftOutWhileSkippingWithEfxCut) {
    Make("@gra A_BG\n@sleep 60\n@shake 0\n@effect neg\n!V001=1\n", ":NEG\nN,100\n");
    game->Start();
    game->RunFor(100);
    // Set during the script's @sleep, so skipping is already on when @shake and @effect are
    // reached.
    engine().shell.skipMode = 1;
    const Point home = game->platform().WindowPosition();
    recording = true;
    game->RunFor(500);
    EXPECT_EQ(game->V(1), 1);
    for (const Point& at : windowAt)
        EXPECT_EQ(at.y, home.y);
    for (const Shown& s : shown)
        EXPECT_NE(s.blue, 255 - 10);
}

TEST_F(EffectsTest, NegativeLineAlternatesNegativeAndScreenThenEndsOnTheScreen) {
    Make("@gra A_BG\n@sleep 60\n@effect flash\n!V001=1\n", ":FLASH\nN,100,50,100\n");
    game->Start();
    game->RunFor(100);
    recording = true;
    game->RunFor(1000);
    // Three steps and the plain screen after them. The starts are the sums of the durations
    // before: 0, 100, 100 + 50 = 150 and 150 + 100 = 250.
    ASSERT_EQ(shown.size(), 4u);
    const std::uint64_t t0 = shown[0].atMs;
    EXPECT_EQ(shown[0].blue, 255 - 10);  // negative
    EXPECT_EQ(shown[1].blue, 10);
    EXPECT_EQ(shown[1].atMs - t0, 100u);
    EXPECT_EQ(shown[2].blue, 255 - 10);
    EXPECT_EQ(shown[2].atMs - t0, 150u);
    EXPECT_EQ(shown[3].blue, 10);
    EXPECT_EQ(shown[3].atMs - t0, 250u);
    EXPECT_EQ(game->V(1), 1);
}

TEST_F(EffectsTest, FourDigitTintWithLevelGCoversTheScreenWithTheColour) {
    Make("@gra A_BG\n@sleep 60\n@effect tint\n!V001=1\n", ":TINT\nFG00G,100\n");
    game->Start();
    game->RunFor(100);
    recording = true;
    game->RunFor(500);
    // The first picture is the tint and the last the restored screen. Red comes to 65055 >> 8 =
    // 254, just short of full, and the screen's green of 20 is shifted down to 0.
    ASSERT_GE(shown.size(), 2u);
    // Weight 255 for the colour, 1 for the screen.
    EXPECT_EQ(shown[0].red, (255 * 255 + 30 * 1) >> 8);
    EXPECT_EQ(shown[0].green, (20 * 1) >> 8);
    EXPECT_EQ(shown.back().red, 30);
}

TEST_F(EffectsTest, UnknownEffectDoesNothing) {
    Make("@gra A_BG\n@sleep 60\n@effect none\n!V001=1\n", ":FLASH\nN,100\n");
    Run(300);
    EXPECT_EQ(game->V(1), 1);
}

TEST_F(EffectsTest, EfxanimWithoutNumbersPlaysFramesUntilOneIsMissing) {
    // No E_003 exists, and that missing number is what ends the run of frames.
    Make(
        "@gra A_BG\n@sleep 60\n@efxanim E,40\n!V001=1\n", "",
        {{"E_000", OverlayFrame(100)}, {"E_001", OverlayFrame(101)}, {"E_002", OverlayFrame(102)}});
    Run(1000);
    std::vector<int> greys;
    for (const Shown& s : shown)
        greys.push_back(s.blue);
    // The full mask gives (grey * 255) >> 8, one less; then the screen again.
    EXPECT_EQ(greys, (std::vector<int>{99, 100, 101, 10}));
    // The overlay pictures are 1600 wide with their mask half, yet this surface must still have
    // the width of the screen afterwards.
    EXPECT_EQ(engine().scene.previousScreen.Width(), 800);
    EXPECT_EQ(game->V(1), 1);
}

TEST_F(EffectsTest, EfxanimPlaysTheNumbersGiven) {
    // The numbers are played in the order given, 2 before 0, and E_001 is not in the archive
    // because it is not asked for. The greys 102 and 100 show as 101 and 99.
    Make("@gra A_BG\n@sleep 60\n@efxanim E,40,2,0\n!V001=1\n", "",
         {{"E_000", OverlayFrame(100)}, {"E_002", OverlayFrame(102)}});
    Run(1000);
    std::vector<int> greys;
    for (const Shown& s : shown)
        greys.push_back(s.blue);
    EXPECT_EQ(greys, (std::vector<int>{101, 99, 10}));
}

TEST_F(EffectsTest, AnEfxanimFramePeriodLongerThanAnEffectStepIsCutToOneWithAWarning) {
    // Nothing ends the frames early: a period of 2^31 - 1 ms would hold the
    // game for weeks at each frame.
    Make("@gra A_BG\n@sleep 60\n@efxanim E,2147483647,0,1\n!V001=1\n", "",
         {{"E_000", OverlayFrame(100)}, {"E_001", OverlayFrame(101)}});
    Run(30000);
    // Two frames and the screen that follows them. They come at 0, 10 and 20 seconds, within the
    // 30 seconds of the run.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].atMs - shown[0].atMs, 10000u);
    EXPECT_EQ(shown[2].atMs - shown[1].atMs, 10000u);
    EXPECT_EQ(shown[2].blue, 10);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_TRUE(game->diagnostics.Contains("efxanim E: the frame period of 2147483647 ms"));
}

// Play wraps one @sprmv line into a whole script, so the tests differ only in the fields of that
// command.
struct SpriteMotionTest : EffectsTest {
    void Play(const std::string& motion) {
        Make("@gra A_BG\n@sleep 60\n@sprmv " + motion + "\n!V001=1\n", "",
             {{"B1", LiteralPackedPicture(SolidPicture(100, 50, 200, 200, 200))},
              {"M1", LiteralPackedPicture(SolidPicture(100, 50, 255, 255, 255))},
              {"B2", LiteralPackedPicture(SolidPicture(100, 50, 150, 150, 150))},
              {"M2", LiteralPackedPicture(SolidPicture(100, 50, 255, 255, 255))}});
        Run(3000);
    }
};

TEST_F(SpriteMotionTest, EightFieldsMoveTwoSpritesToTheirTargets) {
    // Each sprite takes four fields: picture, target x, target y and number of frames. The second
    // sprite arrives after 5 frames and has to stay at its target while the first uses all 10.
    Play("B1,100,20,10,B2,700,40,5");
    EXPECT_EQ(game->S(81), 100);
    EXPECT_EQ(game->S(91), 20);
    EXPECT_EQ(game->S(82), 700);
    EXPECT_EQ(game->S(92), 40);
    EXPECT_EQ(engine().scene.spriteCount, 2);
    // Frames 0 .. 10 of 30 ms: eleven pictures, the last at the targets.
    EXPECT_EQ(shown.size(), 11u);
    // Eleven pictures have ten gaps between them, 10 * 30 = 300 ms.
    EXPECT_EQ(shown.back().atMs - shown.front().atMs, 300u);
    EXPECT_FALSE(engine().state.textWindowOpen);
    EXPECT_EQ(game->V(1), 1);
}

TEST_F(SpriteMotionTest, SixFieldsDoNothing) {
    // The second sprite lacks its y and its frame count. The command is then dropped whole, even
    // though the four fields of the first sprite are complete.
    Play("B1,100,20,10,B2,700");
    EXPECT_EQ(game->S(81), 250);
    EXPECT_EQ(engine().scene.spriteCount, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(game->V(1), 1);
}

TEST_F(SpriteMotionTest, ASpriteOfZeroFramesStaysAndTheLoopEndsWhenTheOthersArrive) {
    Play("B1,100,20,0,B2,700,40,4");
    EXPECT_EQ(game->S(81), 250);  // its start
    EXPECT_EQ(game->S(91), 0);
    EXPECT_EQ(game->S(82), 700);
    // The second sprite alone sets the length: frames 0 to 4 make five pictures. The count of zero
    // must not keep the loop waiting for a sprite that never moves.
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(SpriteMotionTest, InitResetsTheLayout) {
    // Both values are first moved off their defaults, so that the reset has something to undo.
    Make("!S081=5\n!S095=7\n@sprmv init\n!V001=1\n");
    Run(300);
    EXPECT_EQ(game->S(81), 250);
    EXPECT_EQ(game->S(95), 0);
}

struct BackgroundAnimationTest : EffectsTest {
    void Play(const std::string& script) {
        Make(script, "",
             {{"F0", LiteralPackedPicture(SolidPicture(800, 600, 50, 50, 50))},
              {"F1", LiteralPackedPicture(SolidPicture(800, 600, 51, 51, 51))},
              {"F2", LiteralPackedPicture(SolidPicture(800, 600, 52, 52, 52))}});
        // Unlike Run, this records from the very start, so shown also holds whatever was presented
        // before the animation. Tests that look at single pictures clear or trim the list first.
        recording = true;
        game->Start();
        game->RunFor(300);
    }
    BackgroundAnimation& animation() { return engine().effectSet.background; }
};

// One character names one of 36 frames: the digits are 0 to 9, and the letters go on from A = 10
// to Z = 35. Any other character, such as the dash here, gives -1.
TEST(BackgroundSequence, DigitsAndLettersNameFrames) {
    EXPECT_EQ(SequenceFrame('0'), 0);
    EXPECT_EQ(SequenceFrame('9'), 9);
    EXPECT_EQ(SequenceFrame('A'), 10);
    EXPECT_EQ(SequenceFrame('Z'), 35);
    EXPECT_EQ(SequenceFrame('-'), -1);
}

TEST_F(BackgroundAnimationTest, IdleLoopStepsTheFramesInTheirSequence) {
    Play("@gra A_BG\n@bg_anim 2,F0,F1,F2,#0121\n!V001=1\n");
    EXPECT_TRUE(animation().Active());
    EXPECT_NE(StateDumpJson(engine()).find("\"running\": \"bg_anim\", \"backgroundAnimation\": "
                                           "{\"frames\": 3, \"speed\": 2"),
              std::string::npos);
    EXPECT_EQ(game->V(1), 1);
    // Drops the pictures from before the loop, so that only its steady run is measured.
    shown.clear();
    game->RunFor(400);
    ASSERT_GE(shown.size(), 8u);
    // Every second idle pass shows the next frame of 0, 1, 2, 1.
    std::vector<int> frames;
    // The frames are grey 50, 51 and 52, so blue less 50 is the frame number.
    for (std::size_t i = 0; i < 8; ++i)
        frames.push_back(shown[i].blue - 50);
    const int first = frames[0];
    const std::vector<int> sequence = {0, 1, 2, 1};
    // Recording can begin anywhere in the cycle, and frame 1 occurs twice in it, so the first
    // frame alone does not fix the position. The next frame decides: 1 then 2 is index 1, and 1
    // then 0 is index 3.
    std::size_t at = 0;
    while (sequence[at] != first || sequence[(at + 1) % 4] != frames[1])
        at = (at + 1) % 4;
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], sequence[(at + i) % 4]);
    // Speed 2 means two idle passes a frame, so 40 ms puts one pass at 20 ms.
    EXPECT_EQ(shown[1].atMs - shown[0].atMs, 40u);
}

TEST_F(BackgroundAnimationTest, EndMakesTheShownFrameTheBackground) {
    Play("@gra A_BG\n@bg_anim 1,F0,F1,F2\n@sleep 200\n@bg_anim end\n!V001=1\n");
    game->RunFor(500);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_FALSE(animation().Active());
    // Which frame is up when the end command comes depends on timing, so any of the three will do.
    // The stored name must then match the pixels: grey 51 has to go with "F1".
    const int frame = engine().scene.background.Row(0)[0];
    EXPECT_GE(frame, 50);
    EXPECT_LE(frame, 52);
    EXPECT_EQ(engine().state.scene.background.View(), "F" + std::to_string(frame - 50));
}

TEST_F(BackgroundAnimationTest, ReleaseWithMemorySaveOffKeepsTheFramesForReuse) {
    Make(
        "@gra A_BG\n@sleep 100\n@bg_anim 1,F0,F1\n@bg_anim release\n@bg_anim 1,F0,F1\n"
        "!V001=1\n",
        "",
        {{"F0", LiteralPackedPicture(SolidPicture(800, 600, 50, 50, 50))},
         {"F1", LiteralPackedPicture(SolidPicture(800, 600, 51, 51, 51))}});
    game->Start();
    // Changed after Start but while the script sleeps, so the setting is in place before the first
    // @bg_anim. Play offers no point for this, which is why the steps are spelled out here.
    engine().settings.memorySaveMode = 0;
    game->RunFor(500);
    EXPECT_EQ(game->V(1), 1);
    // Two loads in all: the second @bg_anim finds both frames still there.
    EXPECT_EQ(animation().PicturesLoaded(), 2);
    EXPECT_TRUE(animation().Active());
    EXPECT_TRUE(animation().Frame(1).Made());
}

TEST_F(BackgroundAnimationTest, ReleaseWithMemorySaveOnFreesTheFrames) {
    Play(
        "@gra A_BG\n@sleep 100\n@bg_anim 1,F0,F1\n@bg_anim release\n@bg_anim 1,F0,F1\n"
        "!V001=1\n");
    game->RunFor(500);
    // Two pictures loaded twice over. Nothing here sets memorySaveMode, so this also relies on
    // memory saving being on by default.
    EXPECT_EQ(animation().PicturesLoaded(), 4);
}

TEST_F(BackgroundAnimationTest, PlayOnceShowsTheSequenceAndStops) {
    Play("@gra A_BG\n@sleep 100\n!V001=1\n@bg_anim 1,F0,F1,F2,>210\n!V002=1\n");
    game->RunFor(1000);
    // Removes the leading pictures that are black or plain A_BG, so that index 0 is the first
    // animation frame.
    while (!shown.empty() && shown.front().blue <= 10)
        shown.erase(shown.begin());
    EXPECT_EQ(game->V(2), 1);
    EXPECT_FALSE(animation().Active());
    ASSERT_GE(shown.size(), 3u);
    // The sequence 210 runs backwards through the pictures, from grey 52 to grey 50, and is not
    // repeated.
    EXPECT_EQ(shown[0].blue, 52);
    EXPECT_EQ(shown[1].blue, 51);
    EXPECT_EQ(shown[2].blue, 50);
    EXPECT_EQ(shown[1].atMs - shown[0].atMs, 30u);
}

TEST_F(BackgroundAnimationTest, OffsetFramesAreTheScreenMoved) {
    Play("@gra A_BG\n@bg_anim ofs,1,0,10,0,0,0,0\n!V001=1\n");
    EXPECT_TRUE(animation().Active());
    EXPECT_EQ(animation().ActiveFrames(), 2);
    // The command names no pictures; its frames are made from the screen, so this pixel has the
    // blue of A_BG.
    EXPECT_EQ(animation().Frame(0).picture.Row(100)[10 * 3], 10);
}

TEST_F(EffectsTest, EmoteMarkIsStampedAndLeavesWithTheNextScreenRebuild) {
    // The left 20 columns are the mark's picture and the right 20 its mask, so the mark is 20 by
    // 20 on the screen. Placed at (390, 90) it reaches to (409, 109) and covers the recorded pixel
    // at (400, 100).
    Surface mark(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                mark.Row(y)[x * 3 + c] = x < 20 ? 201 : 255;
    Make("@gra A_BG\n@manpu MK,0,390,90\n!V001=1\n@sleep 100\n@gra A_BG\n!V002=1\n", "",
         {{"MK", LiteralPackedPicture(mark)}});
    recording = true;
    game->Start();
    game->RunFor(1000);
    while (!shown.empty() && shown.front().blue <= 10)
        shown.erase(shown.begin());
    EXPECT_EQ(game->S(32), 390);
    EXPECT_EQ(game->S(33), 90);
    ASSERT_FALSE(shown.empty());
    // The mark's grey under a full mask: (201 * 255) >> 8 = 200.
    EXPECT_EQ(shown.front().blue, 200);
    EXPECT_EQ(game->V(2), 1);
    EXPECT_FALSE(engine().effectSet.emote.Shown());
    // The second @gra rebuilds the screen and with that takes the mark away.
    EXPECT_EQ(shown.back().blue, 10);
}

TEST_F(EffectsTest, ScrollPansAcrossAPictureAndEndsAtItsEdge) {
    // Each column holds a quarter of its own number, at most 249, so a pixel's value tells which
    // part of the picture is on the screen. The picture is 200 columns wider than the screen, and
    // that is the length of the scroll.
    Surface wide(1000, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1000; ++x)
            for (int c = 0; c < 3; ++c)
                wide.Row(y)[x * 3 + c] = static_cast<std::uint8_t>(x / 4);
    Make("@gra A_BG\n@sleep 60\n@scroll WIDE,1,5,0\n!V001=1\n", "",
         {{"WIDE", LiteralPackedPicture(wide)}});
    Run(3000);
    EXPECT_EQ(game->V(1), 1);
    // Direction 1 ends 200 pixels in: column 400 shows picture column 600.
    EXPECT_EQ(engine().scene.screen.Row(100)[400 * 3], 600 / 4);
    EXPECT_EQ(engine().state.pacing.screenMode, ScreenMode::Story);
    // Many pictures in between show that the view moved by degrees and did not jump to the edge.
    EXPECT_GT(shown.size(), 30u);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

TEST_F(EffectsTest, InFullScreenTheShakeMovesThePictureInsideTheScreen) {
    Make("@gra A_BG\n@sleep 60\n@shake 0\n!V001=1\n");
    game->Start();
    game->RunFor(100);
    engine().shell.fullScreenState = 1;
    const Point home = game->platform().WindowPosition();
    std::vector<int> topRows;  // the first row still black at column 400
    // Takes the place of the callback set in Make, so shown and windowAt stay empty in this test.
    // A_BG has no blue of 0, so a 0 means that the moved picture has left the row uncovered.
    game->platform().onPresent = [&](const Surface& display) {
        int y = 0;
        while (y < 600 && display.Row(y)[400 * 3] == 0)
            ++y;
        topRows.push_back(y);
    };
    game->RunFor(2000);
    EXPECT_EQ(game->V(1), 1);
    EXPECT_EQ(game->platform().WindowPosition().y, home.y);
    ASSERT_GE(topRows.size(), 3u);
    EXPECT_EQ(topRows[0], 0);   // moved up by 20: the bottom strip is black
    EXPECT_EQ(topRows[1], 18);  // moved down by 18
    EXPECT_EQ(topRows.back(), 0);
    // The bottom row, black during the first swing, shows the picture again at the end.
    EXPECT_EQ(engine().display.Visible().Row(599)[400 * 3], 10);
}

TEST_F(EffectsTest, ABlinkingEmoteMarkAlternatesOnTheTimer) {
    Surface mark(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                mark.Row(y)[x * 3 + c] = x < 20 ? 201 : 255;
    Make("@gra A_BG\n@sleep 60\n@manpu MK,2,390,90\n!V001=1\n", "",
         {{"MK", LiteralPackedPicture(mark)}});
    game->Start();
    game->RunFor(600);
    ASSERT_EQ(game->V(1), 1);
    recording = true;
    // Sixteen timer ticks of 55 ms, 880 ms in all. With a change on every fourth tick that makes
    // exactly four pictures.
    game->RunFor(55 * 16);
    // Every fourth tick shows the mark or the clean area in turn.
    std::vector<int> blues;
    for (const Shown& s : shown)
        blues.push_back(s.blue);
    ASSERT_EQ(blues.size(), 4u);
    EXPECT_NE(blues[0], blues[1]);
    EXPECT_EQ(blues[0], blues[2]);
    // Recording may begin in either phase of the blinking, so both orders are accepted.
    EXPECT_TRUE((blues[0] == 200 && blues[1] == 10) || (blues[0] == 10 && blues[1] == 200));
}

TEST(BackgroundAnimationWindow, WithTheWindowOpenEveryFrameGetsItsOwnWindowImage) {
    // Four characters is the length of "END" with its line break; they are cut off so that the
    // window settings come before the END written anew.
    const std::string config =
        test::TestGame::DefaultConfig().substr(0, test::TestGame::DefaultConfig().size() - 4) +
        "TXW_OFS_X:0\nTXW_OFS_Y:400\nTXW_SIZE_X:800\nTXW_SIZE_Y:200\nEND\n";
    test::TestGame game({{"main", "@gra A_BG\n@win_open\n@bg_anim 1,F0,F1\n!V001=1\n"}}, config);
    // The upper 200 rows are the window's colour, black, and the lower 200 its mask of 128. The
    // window image made from them is therefore 200 high.
    Surface window(800, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x)
            for (int c = 0; c < 3; ++c)
                window.Row(y)[x * 3 + c] = y < 200 ? 0 : 128;
    test::WriteMediaArchive(game.folder / "vk_gra.vnk",
                            {{"A_BG", LiteralPackedPicture(SolidPicture(800, 600, 10, 20, 30))},
                             {"F0", LiteralPackedPicture(SolidPicture(800, 600, 100, 100, 100))},
                             {"F1", LiteralPackedPicture(SolidPicture(800, 600, 200, 200, 200))},
                             {"sys_tw", LiteralPackedPicture(window)}});
    game.Start();
    game.RunFor(1000);
    ASSERT_EQ(game.V(1), 1);
    Engine& engine = game.engine();
    ASSERT_TRUE(engine.effectSet.background.Active());
    ASSERT_TRUE(engine.state.textWindowOpen);
    // The window halves each frame's colours under it (mask 128 over black).
    const AnimFrameSet& second = engine.effectSet.background.Frame(1);
    ASSERT_EQ(second.windowImage.Height(), 200);
    // The mask leaves 255 - 128 = 127 parts of the frame, so 200 becomes 25400 >> 8 = 99.
    EXPECT_EQ(second.windowImage.Row(10)[300], (200 * 127) >> 8);
    // The loop is still running, so the expected colour follows from the frame that is up at this
    // moment.
    const int shown = engine.effectSet.background.CurrentFrame();
    const int colour = shown == 0 ? 100 : 200;
    EXPECT_EQ(engine.scene.screen.Row(100)[400 * 3], colour);
    // The window begins at row 400: row 100 above it keeps the frame's full colour, while row 500
    // lies under it and is darkened, 100 to 49 or 200 to 99.
    EXPECT_EQ(engine.scene.screen.Row(500)[700 * 3], (colour * 127) >> 8);
}

}  // namespace
}  // namespace varnok
