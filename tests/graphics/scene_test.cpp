/*
 * Runs short scripts through a headless game and reads back single pixels to check how sprites,
 * overlays, filters and parts are drawn. Play writes the picture archives, starts the game and
 * lets the script run; later steps go through commands.Dispatch or straight to the Scene. Pixels
 * are read in two places: ScenePixel sees the composed scene, display.Visible() what is on show,
 * and a command may change one without the other. Each sprite has its own grey, so one byte tells
 * which lies on top.
 */
#include <gtest/gtest.h>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::LiteralPackedPicture;
using test::SolidPicture;

// Sprites B1..B6 are 100 x 50 of one grey each (101 + 10 n, drawn through a
// full mask as one less: 100 + 10 n); their masks M1..M6 are all 255. The
// background is blue 10, green 20, red 30.
struct SceneTest : ::testing::Test {
    // Null until Play has run, so a test calls Play before the other helpers.
    std::unique_ptr<test::TestGame> game;

    void Play(const std::string& script, const std::string& sprset = "") {
        // A named list, because make_unique cannot deduce its argument from a bare braced list.
        std::initializer_list<std::pair<std::string, std::string>> scripts = {{"main", script}};
        game = std::make_unique<test::TestGame>(scripts);
        // The archive written here carries the configuration and the main script as well as the
        // sprite definitions. It needs the folder of the constructed game and is written before
        // Start.
        if (!sprset.empty())
            test::WriteScriptArchive(game->folder / "vk_data.vnk",
                                     {{"_config", test::TestGame::DefaultConfig()},
                                      {"main", script},
                                      {"_sprset", sprset}});
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pictures;
        pictures.push_back({"A_BG", LiteralPackedPicture(SolidPicture(800, 600, 10, 20, 30))});
        for (int n = 1; n <= 6; ++n) {
            const auto colour = static_cast<std::uint8_t>(101 + 10 * n);
            pictures.push_back({"B" + std::to_string(n), LiteralPackedPicture(SolidPicture(
                                                             100, 50, colour, colour, colour))});
            pictures.push_back({"M" + std::to_string(n),
                                LiteralPackedPicture(SolidPicture(100, 50, 255, 255, 255))});
        }
        // An overlay whose right half is its mask: left half 90, mask 255.
        Surface overlay(200, 100);
        // 91 is stored so that 90 shows: a full mask gives 91 * 255 >> 8 = 90.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                for (int c = 0; c < 3; ++c)
                    overlay.Row(y)[x * 3 + c] = x < 100 ? 91 : 255;
        pictures.push_back({"C_OV", LiteralPackedPicture(overlay)});
        test::WriteMediaArchive(game->folder / "vk_gra.vnk", pictures);
        game->Start();
        game->RunFor(3000);
    }
    // Points at the blue byte of a pixel; green and red follow.
    const std::uint8_t* ScenePixel(int x, int y) {
        return game->engine().scene.scene.Row(y) + x * 3;
    }
    Scene& scene() { return game->engine().scene; }
};

// The trailing 3 is a transition number, not a third sprite: the list leaves it out and SetSprites
// returns it. B1 is 100 wide and centred at 250, so it covers columns 200 to 299.
TEST_F(SceneTest, TwoSpritesAndATransitionField) {
    Play("@gra A_BG\n@spr b1,B2,3\n");
    EXPECT_EQ(scene().spriteCount, 2);
    EXPECT_EQ(game->engine().state.scene.spriteList.View(), "B1,B2");
    EXPECT_EQ(ScenePixel(205, 10)[0], 110);  // B1 centred at S081 = 250
    EXPECT_EQ(ScenePixel(199, 10)[0], 10);
    EXPECT_EQ(ScenePixel(200, 10)[0], 110);
    EXPECT_EQ(ScenePixel(299, 10)[1], 110);
    EXPECT_EQ(ScenePixel(560, 49)[0], 120);  // B2 at S082 = 550
    EXPECT_EQ(ScenePixel(560, 50)[0], 10);   // below the sprite: the background
    EXPECT_EQ(game->engine().scene.SetSprites("B1,B2,3"), 3);
}

// The empty third position counts, so the layout for three applies and B1 moves from 250 to 200.
// With no number at the end, SetSprites returns 1.
TEST_F(SceneTest, TrailingCommaAddsAnEmptyPosition) {
    Play("@gra A_BG\n@spr B1,B2,\n");
    EXPECT_EQ(scene().spriteCount, 3);
    EXPECT_EQ(ScenePixel(149, 10)[0], 10);  // S083 = 200: left edge 150
    EXPECT_EQ(ScenePixel(150, 10)[0], 110);
    EXPECT_EQ(ScenePixel(405, 10)[0], 120);  // S084 = 400
    EXPECT_EQ(game->engine().scene.SetSprites("B1,B2,"), 1);
}

// The dash leaves B1 in position 0 while B3 replaces B2 beside it.
TEST_F(SceneTest, DashKeepsAPositionAndAnEmptyListClearsAll) {
    Play("@gra A_BG\n@spr B1,B2\n@spr -,B3\n");
    EXPECT_EQ(scene().positionNames[0], "B1");
    EXPECT_EQ(scene().positionNames[1], "B3");
    EXPECT_EQ(scene().SetSprites(""), 0);
    EXPECT_EQ(scene().spriteCount, 0);
}

// The second list brings in B5 and B6 and moves B1 and B2 from the first two positions to the last
// two. Positions still showing their earlier pictures would read 130 at 500 and 140 at 700.
TEST_F(SceneTest, EvictionNeverLeavesAPositionWithAnotherPicture) {
    Play("@gra A_BG\n@spr B1,B2,B3,B4\n@spr B5,B6,B1,B2\n");
    // Four sprites at S086..S089 = 100, 300, 500, 700.
    EXPECT_EQ(ScenePixel(100, 10)[0], 150);
    EXPECT_EQ(ScenePixel(300, 10)[0], 160);
    EXPECT_EQ(ScenePixel(500, 10)[0], 110);
    EXPECT_EQ(ScenePixel(700, 10)[0], 120);
}

TEST_F(SceneTest, SolidColourBackgroundClearsTheSprites) {
    Play("@gra A_BG\n@spr B1\n@gra SG80\n");
    EXPECT_EQ(scene().spriteCount, 0);
    const auto* p = ScenePixel(400, 300);
    EXPECT_EQ(p[0], 0);    // blue
    EXPECT_EQ(p[1], 128);  // green
    EXPECT_EQ(p[2], 255);  // red
    EXPECT_EQ(game->engine().display.Visible().Row(300)[400 * 3 + 2], 255);
}

// All four sprites share the centre 400, so the pixel there belongs to the one drawn last.
// Positions count from 0: position 2 holds B3 (130), position 1 holds B2 (120).
TEST_F(SceneTest, ReversedOrderPutsPositionOneOnTop) {
    Play("@gra A_BG\n!S086=400;S087=400;S088=400;S089=400\n@spr B1,B2,B3,B4\n");
    EXPECT_EQ(ScenePixel(400, 10)[0], 130);  // order 0, 1, 3, 2: position 2 last
    game->engine().state.variables.S(24) = 1;
    // Composes again directly, so that the new S024 takes effect without another @spr.
    scene().ComposeScene();
    EXPECT_EQ(ScenePixel(400, 10)[0], 120);  // order 3, 2, 0, 1: position 1 last
}

// The group counts as one sprite, and #grp finds :GRP whatever the case. Part offsets are relative
// to the position: centred at 400, B1 covers columns 350 to 449, and B2, moved by 10 and 5, covers
// 360 to 459 from row 5 down.
TEST_F(SceneTest, CompositeSpriteDrawsItsPartsAroundThePosition) {
    Play("@gra A_BG\n@spr #grp\n", ";parts\n:GRP\nB1\nB2,10,5\n:END\n");
    EXPECT_EQ(scene().spriteCount, 1);
    EXPECT_EQ(ScenePixel(349, 2)[0], 10);  // B1 from 350
    EXPECT_EQ(ScenePixel(355, 2)[0], 110);
    EXPECT_EQ(ScenePixel(365, 6)[0], 120);  // B2 at 400 + 10 - 50, 5 down
    EXPECT_EQ(ScenePixel(361, 2)[0], 110);  // above B2's top: B1
}

// The 200-wide picture draws 100 columns, so from (50, 60) it covers columns 50 to 149 and rows 60
// to 159. S035 is 1 while the overlay is on.
TEST_F(SceneTest, OverlayOnAndOff) {
    // S020 starts as 250 and draws no overlay until a script sets it.
    Play("@gra A_BG\n!S020=1\n@ovr C_OV,4,50,60\n");
    EXPECT_EQ(game->engine().state.variables.S(35), 1);
    EXPECT_EQ(ScenePixel(50, 60)[0], 90);
    EXPECT_EQ(ScenePixel(149, 159)[0], 90);
    EXPECT_EQ(ScenePixel(150, 60)[0], 10);  // only the left half is drawn
    EXPECT_FALSE(game->engine().state.textWindowOpen);

    auto& engine = game->engine();
    // Taken before the overlay goes off, to show that the scene changes while the display keeps
    // the old pixel.
    const auto before = engine.display.Visible().Row(60)[50 * 3];
    engine.commands.Dispatch("@ovr off,0");
    EXPECT_EQ(engine.state.variables.S(35), 0);
    EXPECT_EQ(ScenePixel(50, 60)[0], 10);
    EXPECT_EQ(engine.display.Visible().Row(60)[50 * 3], before);  // kind 0 draws nothing
}

// Placing B1 on the left makes a list of two with the right position empty, hence the comma in the
// list and the centre at 250.
TEST_F(SceneTest, GraSpriteOnTheLeftAndClrb) {
    Play("@gra A_BG\n@gra B1 L2\n");
    EXPECT_EQ(game->engine().state.scene.spriteList.View(), "B1,");
    EXPECT_EQ(scene().spriteCount, 2);
    EXPECT_EQ(ScenePixel(205, 10)[0], 110);  // S081 = 250
    auto& engine = game->engine();
    engine.commands.Dispatch("@spr B1,B2");
    // Empties the right position but keeps the count at 2; without an argument @clrb removes both.
    engine.commands.Dispatch("@clrb 5R");
    EXPECT_EQ(scene().positionNames[1], "");
    EXPECT_EQ(scene().spriteCount, 2);
    engine.commands.Dispatch("@clrb");
    EXPECT_EQ(scene().spriteCount, 0);
}

TEST_F(SceneTest, MissingBackgroundChangesNothing) {
    Play("@gra A_BG\n@spr B1\n");
    const int presents = game->platform().presentCount;
    game->engine().commands.Dispatch("@gra A_NOWHERE 4");
    EXPECT_EQ(game->platform().presentCount, presents);
    EXPECT_EQ(scene().spriteCount, 1);
    EXPECT_EQ(ScenePixel(0, 0)[0], 10);
}

TEST_F(SceneTest, FiltersAndFix) {
    Play("@gra A_BG\n!S011=1;S013=8\n@gra A_BG 4\n");
    EXPECT_EQ(ScenePixel(0, 0)[2], 15);  // red 30 halved
    auto& engine = game->engine();
    engine.state.variables.S(11) = 3;
    engine.commands.Dispatch("@gra A_BG 4");
    EXPECT_EQ(ScenePixel(0, 0)[0], 20);  // (10 + 20 + 30) / 3
    // Painted on the canvas alone, so a 3 in both the scene and the screen must have been copied
    // there by @fix.
    engine.display.Canvas().Fill(1, 2, 3);
    engine.commands.Dispatch("@fix");
    EXPECT_EQ(ScenePixel(0, 0)[2], 3);
    EXPECT_EQ(engine.scene.screen.Row(0)[2], 3);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

TEST_F(SceneTest, PartsAreDrawnStraightOntoTheDisplayWithCyanTransparent) {
    Play("@gra A_BG\n");
    auto& engine = game->engine();
    // Differs from the canvas colour 1 in every channel, so drawn and skipped pixels can be told
    // apart.
    Surface parts(4, 2);
    parts.Fill(7, 8, 9);
    parts.Row(0)[0] = 255;  // pixel (0, 0) is cyan: blue 255, green 255, red 0
    parts.Row(0)[1] = 255;
    parts.Row(0)[2] = 0;
    engine.scene.parts = parts;
    engine.display.Canvas().Fill(1, 1, 1);
    // The first four numbers are the source corners, the far one exclusive; the target x is an
    // expression. V001 is 0 here, so source pixel (3, 1) lands at (13, 21) and column 14 stays
    // untouched.
    engine.commands.Dispatch("@ptset 0,0,4,2,V001+10,20");
    EXPECT_EQ(engine.display.Visible().Row(20)[10 * 3], 1);  // transparent
    EXPECT_EQ(engine.display.Visible().Row(20)[11 * 3], 7);
    EXPECT_EQ(engine.display.Visible().Row(21)[13 * 3 + 2], 9);
    EXPECT_EQ(engine.display.Visible().Row(21)[14 * 3], 1);  // the rectangle ends before x2
}

// The picture goes through the parts surface and is drawn without a mask, so B1 shows its stored
// 111 and not 110. Placed at (700, 550), it covers the probed pixel (710, 560).
TEST_F(SceneTest, DirectShowsAPictureAndWaitsItsTime) {
    Play("@gra A_BG\n");
    auto& engine = game->engine();
    const auto start = game->platform().NowMs();
    engine.commands.Dispatch("@direct B1,300,700,550");
    EXPECT_GE(game->platform().NowMs() - start, 300u);
    EXPECT_EQ(engine.display.Visible().Row(560)[710 * 3], 111);
    EXPECT_EQ(engine.scene.parts.Width(), 100);
    EXPECT_FALSE(engine.shell.engineBusy);
}

TEST_F(SceneTest, AClickDuringGraEndsItsTransitionAndItsCall) {
    Play("!V001=1\n");
    auto& engine = game->engine();
    InputEvent click;
    click.kind = InputEvent::Kind::MouseDown;
    // Scheduled beforehand, because Dispatch returns only once the transition has ended.
    game->platform().Schedule(game->platform().NowMs() + 100, click);  // half way through
    EXPECT_EQ(engine.commands.Dispatch("@gra A_BG 3"), 1);
    EXPECT_EQ(engine.state.variables.S(19), 0);  // crossfades do not report the skip
    // The transition by itself leaves the request at 1; @gra has cleared it by the time it
    // returns.
    EXPECT_EQ(engine.shell.skipRequest, 0);
    EXPECT_EQ(engine.display.Visible().Row(0)[0], 10);  // the new screen at once
}

// The close request does not cut the command short: @gra still returns 1, with the question asked
// and the quit noted, but the engine is not yet closed.
TEST_F(SceneTest, ClosingDuringGraAsksAfterTheTransition) {
    Play("!V001=1\n");
    auto& engine = game->engine();
    InputEvent close;
    close.kind = InputEvent::Kind::Close;
    game->platform().Schedule(game->platform().NowMs() + 100, close);
    EXPECT_EQ(engine.commands.Dispatch("@gra A_BG 3"), 1);
    // An assertion that stops the test, since the next lines read the first question.
    ASSERT_EQ(game->platform().questions.size(), 1u);
    EXPECT_EQ(game->platform().questions[0].text, "ゲームを終了しますか？");
    EXPECT_EQ(game->platform().questions[0].caption, "確認");
    EXPECT_TRUE(engine.shell.quitRequested);
    EXPECT_FALSE(engine.Closed());
    game->RunFor(100);
    EXPECT_TRUE(engine.Closed());  // the next idle pass closes the window
}

}  // namespace
}  // namespace varnok
