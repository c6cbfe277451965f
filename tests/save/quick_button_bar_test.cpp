#include <gtest/gtest.h>

#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// The test configuration with a text window of 800 x 240 at the top left.
std::string WindowConfig() {
    std::string config = TestGame::DefaultConfig();
    config.insert(config.rfind("END"),
                  "TXW_OFS_X:0\nTXW_OFS_Y:0\nTXW_SIZE_X:800\nTXW_SIZE_Y:240\n");
    return config;
}

// The bar's bands: normal grey 40, highlighted 200, a full mask; the side
// panel: normal 60, active halves 220, a full mask. The text window stands at
// the screen's top left, so the bar lies at y 177.
class QuickButtonGame {
  public:
    QuickButtonGame()
        : game_({{"main", "!S028=1\n!S000=0\n[delay 0]あ\n\\\n[delay 0]い\n\\\n!V001=1\n"}},
                WindowConfig()) {
        Surface bar(800, 92), panel(64, 448);
        for (int y = 0; y < 92; ++y)
            for (int x = 0; x < 800; ++x)
                for (int c = 0; c < 3; ++c)
                    bar.Row(y)[x * 3 + c] = y < 23 ? 40 : y < 46 ? 200 : 255;
        for (int y = 0; y < 448; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 3; ++c)
                    panel.Row(y)[x * 3 + c] = y < 112 ? 60 : y < 224 ? 220 : 255;
        test::WriteMediaArchive(game_.folder / "vk_gra.vnk",
                                {{"sys_qbtn", test::LiteralPackedPicture(bar)},
                                 {"sys_qbtn2", test::LiteralPackedPicture(panel)}});
        game_.Start();
        game_.RunFor(1000);
    }
    TestGame& game() { return game_; }
    int Shown(int x, int y) { return game_.engine().display.Visible().Row(y)[x * 3]; }
    void Send(InputEvent event) {
        game_.platform().Schedule(game_.platform().NowMs(), event);
        game_.RunFor(60);
    }
    void Move(int x, int y) {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseMove;
        e.x = x;
        e.y = y;
        Send(e);
    }
    void Key(Key key) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = key;
        Send(e);
        e.kind = InputEvent::Kind::KeyUp;
        Send(e);
    }

  private:
    TestGame game_;
};

TEST(QuickButtonBar, DrawnOverTheWindowWithTheHoveredButtonHighlighted) {
    QuickButtonGame q;
    ASSERT_EQ(q.game().engine().state.pacing.waitKind, WaitKind::ClearPage);
    // Blended through a full mask: (b * 255) >> 8.
    EXPECT_EQ(q.Shown(300, 180), 39) << "the skip button, normal";
    EXPECT_EQ(q.Shown(740, 100), 59) << "the side panel, normal";
    q.Move(380, 180);
    EXPECT_EQ(q.game().S(61), 1);
    EXPECT_EQ(q.Shown(380, 180), 199) << "the auto button hovered";
    EXPECT_EQ(q.Shown(300, 180), 39) << "the skip button stays normal";
    // Skip cannot be pressed at text never read while skip stops there.
    q.Move(300, 180);
    EXPECT_EQ(q.game().S(60), 0);
    EXPECT_EQ(q.game().S(61), 0);
    EXPECT_EQ(q.Shown(380, 180), 39);
    q.game().engine().settings.seen = 0;
    q.Move(290, 182);
    EXPECT_EQ(q.game().S(60), 1);
    EXPECT_EQ(q.Shown(300, 180), 199);
}

TEST(QuickButtonBar, AClickAndTheFunctionKeysRunTheButtons) {
    QuickButtonGame q;
    // Auto mode by F7, its gauge in the bar, then faster by F8 and off by a
    // click on the auto button.
    q.Key(Key::F7);
    EXPECT_EQ(q.game().S(26), 5);
    EXPECT_EQ(q.Shown(704, 185), 199) << "the gauge starts at x 704";
    EXPECT_EQ(q.Shown(740, 150), 219) << "the panel's lower half lights";
    q.Key(Key::F8);
    EXPECT_EQ(q.game().S(26), 4);
    q.game().Click(380, 180);
    q.game().RunFor(60);
    EXPECT_EQ(q.game().S(26), 0);
    // Skip by the bar (skipping is allowed at unread text without Seen): the
    // waits go by and the script runs to its end.
    q.game().engine().settings.seen = 0;
    q.game().Click(300, 180);
    q.game().RunFor(20);
    EXPECT_EQ(q.game().engine().shell.skipMode, 1);
    q.game().RunFor(500);
    EXPECT_EQ(q.game().V(1), 1);
}

TEST(QuickButtonBar, LoadKeysWaitForAGameToStart) {
    TestGame game({{"main", "[delay 0]あ\n\\\n"}});
    game.Start();
    game.RunFor(1000);
    ASSERT_EQ(game.S(28), 0);
    for (const Key key : {Key::F2, Key::F9}) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = key;
        game.platform().Schedule(game.platform().NowMs(), e);
        game.RunFor(60);
    }
    EXPECT_TRUE(game.platform().dialogTitles.empty());
    EXPECT_TRUE(game.platform().questions.empty());
}

}  // namespace
}  // namespace varnok
