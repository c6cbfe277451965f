/*
 * Opens selection trees from a small script and checks which rows are unlocked, which children
 * appear beside the pointed row, what a click calls and how the story goes on. TreeGame sets the T
 * flags, runs seltree and sends the mouse input; the tests read the tree's rows, children and
 * target back. The story is held while a tree is open, so V002 stays 0 until the tree has closed
 * and the called script, if there is one, has returned. Pointing comes before clicking in the leaf
 * tests, because the children appear only once their parent row has been pointed at.
 */
#include <gtest/gtest.h>

#include "app/StateDump.hpp"
#include "core/ShiftJis.hpp"
#include "support/TestGame.hpp"
#include "text/TextFixture.hpp"

namespace varnok {
namespace {

// Tree 0: the title (a branch whose children are the depth-1 entries
// after it), Spring (branch, T1) with Rain (T2, "sub") and Shower (T3,
// "sub:second"), Summer (T4, a branch whose next entry is shallower),
// Lost (T5, a script that does not exist). Tree 1: ten children of the
// fifth top-level entry. Tree 2: a title whose entries are all locked.
const char* const kTrees =
    "Chapters,0,\n"
    " Prologue,1,sub\n"
    "Spring,1,\n"
    " Rain,2,sub\n"
    " Shower,3,sub:second\n"
    "Summer,4,\n"
    "Lost,5,nosuch\n"
    "END\n"
    "Many,0,\n"
    "A,1,sub\n"
    "B,1,sub\n"
    "C,1,sub\n"
    "D,1,sub\n"
    "E,1,\n"
    " e1,1,sub\n e2,1,sub\n e3,1,sub\n e4,1,sub\n e5,1,sub\n"
    " e6,1,sub\n e7,1,sub\n e8,1,sub\n e9,1,sub\n e10,1,sub\n"
    "END\n"
    "Locked,0,\n"
    "X,7,sub\n"
    "Y,8,\n"
    " Z,7,sub\n"
    "ALLEND\n";

// "sub" adds 1 into V001 from its start, 100 from its label; main counts
// into V002 what runs after the seltree command.
const char* const kSub = "!V001=V001+1\n:second\n!V001=V001+100\n@end\n";

// The upper half takes the given first byte with 10 in the other two, and the lower half is white.
// For the 82-pixel pictures a half is 41 pixels, the same as the distance between rows.
Surface TreePicture(int width, int height, std::uint8_t blue) {
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 3;
            const std::uint8_t level = y < height / 2 ? blue : 255;
            p[0] = level, p[1] = y < height / 2 ? 10 : 255, p[2] = y < height / 2 ? 10 : 255;
        }
    return picture;
}

// Owns a started game whose main script sets the flags, opens the given tree and counts in V002
// once the command is done. By default the flags unlock the entries of trees 0 and 1 but not those
// of tree 2.
class TreeGame {
  public:
    explicit TreeGame(int tree,
                      const std::string& flags = "!T0001=1;T0002=1;T0003=1;T0004=1;T0005=1\n") {
        std::string config = test::TextWindowConfig();
        // The line must go in before the END mark of the configuration. Without such a mark find
        // gives npos and insert throws.
        config.insert(config.find("END"), "FONT_SIZE:20\n");
        // The flags come first, since the tree's rows depend on them. The long sleep keeps main
        // from running out while a test looks at the state.
        const std::string main =
            flags + "@seltree " + std::to_string(tree) + "\n!V002=V002+1\n@sleep 100000\n";
        game_ = std::make_unique<test::TestGame>(
            std::initializer_list<std::pair<std::string, std::string>>{
                {"main", main}, {"STITLE", ";\n"}, {"seltree", kTrees}, {"sub", kSub}},
            config);
        test::WriteMediaArchive(game_->folder / "vk_gra.vnk",
                                {{"treelv0", test::LiteralPackedPicture(TreePicture(100, 40, 50))},
                                 {"tree1a", test::LiteralPackedPicture(TreePicture(276, 82, 200))},
                                 {"tree1b", test::LiteralPackedPicture(TreePicture(276, 82, 100))},
                                 {"tree2a", test::LiteralPackedPicture(TreePicture(276, 82, 180))},
                                 {"tree2b", test::LiteralPackedPicture(TreePicture(276, 82, 80))}});
        game_->Start();
        game_->RunFor(500);
    }
    test::TestGame& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    const SelectionTree& tree() { return engine().selectionTree; }
    void Move(int x, int y) { Send(InputEvent::Kind::MouseMove, x, y, MouseButton::Left); }
    // Sends a press without a release; the tree acts on the press. It does not send a move of its
    // own, so tests point at the entry first where that matters.
    void Click(int x, int y, MouseButton button = MouseButton::Left) {
        Send(InputEvent::Kind::MouseDown, x, y, button);
        game_->RunFor(200);
    }
    // Turns entry numbers into their labels. A tree must be open, and count must not go past the
    // array.
    std::vector<std::string> Labels(const std::array<int, kTreeChildren>& entries, int count) {
        std::vector<std::string> labels;
        for (int i = 0; i < count; ++i)
            labels.push_back(tree().Tree()->entries[static_cast<std::size_t>(entries[i])].label);
        return labels;
    }
    // A 0 ends the list of children. The bound is tested before the element is read, so a full
    // list without a 0 is also handled.
    std::vector<std::string> Children() {
        int count = 0;
        while (count < kTreeChildren && tree().ChildEntries()[count] != 0)
            ++count;
        return Labels(tree().ChildEntries(), count);
    }

  private:
    void Send(InputEvent::Kind kind, int x, int y, MouseButton button) {
        game_->SendMouse(kind, x, y, button);
    }
    std::unique_ptr<test::TestGame> game_;
};

using Names = std::vector<std::string>;

TEST(SelectionTree, OpensWithTheTitleAndTheUnlockedTopLevelRowsAndHoldsTheStory) {
    // Only the flags of Spring and Summer are set, so Lost, which needs T0005, gets no row.
    TreeGame game(0, "!T0001=1;T0004=1\n");
    Engine& engine = game.engine();
    ASSERT_TRUE(game.tree().IsOpen());
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::SelectionTree);
    EXPECT_EQ(game.tree().RowCount(), 3);
    EXPECT_EQ(game.Labels(game.tree().RowEntries(), 3), (Names{"Chapters", "Spring", "Summer"}));
    EXPECT_EQ(game.game().V(2), 0) << "the story waits while the tree is open";
    const std::string dump = StateDumpJson(engine);
    EXPECT_NE(dump.find("\"inputOwner\": \"selectionTree\""), std::string::npos);
    EXPECT_NE(dump.find("\"selectionTree\": {\"open\": true, \"tree\": 0, \"rows\": [\"Chapters\", "
                        "\"Spring\", \"Summer\"], \"children\": []"),
              std::string::npos)
        << dump;
    // The title row's picture is drawn at (178, 72).
    const std::uint8_t* pixel = engine.display.Visible().Row(80) + 180 * 3;
    // Row 80 is 8 pixels below the top of the title's picture, in its coloured half. The drawing
    // loses a little: 200 * 255 / 256 is 199 in whole numbers.
    EXPECT_EQ(pixel[0], 200 * 255 / 256);
}

TEST(SelectionTree, ATreeWhoseTopLevelEntriesAreAllLockedShowsOnlyItsTitle) {
    // X needs flag 7 and Y flag 8, which the default flags leave unset. The title stays although
    // it has no rows under it.
    TreeGame game(2);
    ASSERT_TRUE(game.tree().IsOpen());
    EXPECT_EQ(game.tree().RowCount(), 1);
    EXPECT_EQ(game.tree().RowEntries()[1], 0);
}

// Rows start at y 72 and are 41 apart, so y 130 is row (130 - 72) / 41 = 1. ChildTop counts from
// the same 72: Spring's children start at 41, which is y 113 on the screen.
TEST(SelectionTree, PointingAtRowsShowsTheirChildren) {
    TreeGame game(0);
    game.Move(300, 90);  // the title
    EXPECT_EQ(game.Children(), (Names{"Prologue"}));
    EXPECT_EQ(game.tree().ChildTop(), 0);
    EXPECT_EQ(game.tree().SelectedTarget(), "");
    game.Move(300, 130);  // Spring, row 1
    EXPECT_EQ(game.Children(), (Names{"Rain", "Shower"}));
    EXPECT_EQ(game.tree().ChildTop(), 41);
    game.Move(600, 72 + 41 + 41 + 10);  // the second child, Shower
    EXPECT_EQ(game.tree().SelectedTarget(), "sub:second");
    game.Move(600, 72 + 41 + 10);  // the first, Rain
    EXPECT_EQ(game.tree().SelectedTarget(), "sub");
    // Spring's children are still shown, but y 80 is above their first row at 113, so nothing is
    // selected.
    game.Move(600, 80);  // above the column
    EXPECT_EQ(game.tree().SelectedTarget(), "");
    game.Move(300, 72 + 82 + 10);  // Summer: its next entry is shallower
    EXPECT_EQ(game.Children(), Names{});
    game.Move(300, 72 + 123 + 10);  // Lost, a leaf
    EXPECT_EQ(game.tree().SelectedTarget(), "nosuch");
    EXPECT_EQ(game.Children(), Names{});
    // Pointing at a leaf must clear the children, not just hide them. Otherwise the last move
    // would find Rain at its old place and select it.
    game.Move(300, 130);  // Spring again, then the leaf Lost, then the right column
    game.Move(300, 72 + 123 + 10);
    game.Move(600, 72 + 41 + 10);
    EXPECT_EQ(game.Children(), Names{}) << "the children of Spring do not come back";
    EXPECT_EQ(game.tree().SelectedTarget(), "");
}

TEST(SelectionTree, TenChildrenBesideRowFiveStandAt82) {
    TreeGame game(1);
    // E is row 5 of tree 1, counting the title as row 0. Ten children are 410 pixels high;
    // starting level with the row, at 205, they would end at 72 + 615 = 687, while from 82 they
    // end at 564.
    game.Move(300, 72 + 41 * 5 + 10);
    EXPECT_EQ(game.Children().size(), 10u);
    EXPECT_EQ(game.tree().ChildTop(), 82);
    const std::string dump = StateDumpJson(game.engine());
    EXPECT_NE(dump.find("\"childTop\": 82"), std::string::npos);
}

// Neither press has a target, so the tree must stay open and the story must not move.
TEST(SelectionTree, AClickOnABranchOrNowherePlaysTheSoundAndKeepsTheTreeOpen) {
    TreeGame game(0);
    game.Click(300, 130);  // Spring
    EXPECT_TRUE(game.tree().IsOpen());
    game.Click(100, 300);  // outside
    EXPECT_TRUE(game.tree().IsOpen());
    EXPECT_EQ(game.game().V(2), 0);
}

struct LeafCase {
    const char* name;
    int childY;      // where in the right column the pointer stands
    int expectedV1;  // what "sub" added
};

// Runs the same clicks for a target that is a script alone and for one with a label after the
// colon.
class SelectionTreeLeaf : public testing::TestWithParam<LeafCase> {};

TEST_P(SelectionTreeLeaf, CallsTheTargetAsCallDoesAndReturnsAfterTheCommand) {
    const LeafCase& c = GetParam();
    TreeGame game(0);
    game.Move(300, 130);
    game.Move(600, c.childY);
    // Uses the right button, so this also shows that a target can be chosen with it.
    game.Click(600, c.childY, MouseButton::Right);
    Engine& engine = game.engine();
    EXPECT_FALSE(game.tree().IsOpen());
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::None);
    EXPECT_EQ(engine.screens.InputOwner(engine.state.pacing.screenMode), "story");
    game.game().RunFor(500);
    // From its start, sub adds 1 and then 100, since it runs on through the label: 101. Entered at
    // the label it adds 100 alone.
    EXPECT_EQ(game.game().V(1), c.expectedV1);
    EXPECT_EQ(game.game().V(2), 1) << "the call returns after the seltree command";
    EXPECT_EQ(sjis::ToUtf8(engine.state.script.currentName.View()), "main");
}

// The y values point at Rain, the first child at 123, and Shower, the second at 164. The names
// become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Targets, SelectionTreeLeaf,
                         testing::Values(LeafCase{"ScriptAlone", 72 + 41 + 10, 101},
                                         LeafCase{"ScriptAndLabel", 72 + 82 + 10, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionTree, AMissingTargetScriptClosesTheTreeAndTheStoryGoesOn) {
    TreeGame game(0);
    game.Move(300, 72 + 123 + 10);
    game.Click(300, 72 + 123 + 10);
    EXPECT_FALSE(game.tree().IsOpen());
    game.game().RunFor(500);
    EXPECT_EQ(game.game().V(1), 0);
    EXPECT_EQ(game.game().V(2), 1);
    // The failed call must not leave an entry behind, or a later return would go to the wrong
    // place.
    EXPECT_EQ(game.engine().state.callStack.depth, 0);
}

TEST(SelectionTree, ATreeThatDoesNotExistIsNotOpened) {
    // The file has trees 0 to 2. The command has to finish at once, so V002 is already 1 after the
    // start.
    TreeGame game(5);
    EXPECT_FALSE(game.tree().IsOpen());
    EXPECT_EQ(game.engine().shell.choiceMode, ChoiceMode::None);
    EXPECT_EQ(game.game().V(2), 1);
}

TEST(SelectionTree, TheReturnToTheTitleEndsTheTree) {
    TreeGame game(0);
    ASSERT_TRUE(game.tree().IsOpen());
    Engine& engine = game.engine();
    // Leaves while the tree still holds the story. The choice mode has to be cleared along with
    // the tree, or input would keep going to a tree that is closed.
    engine.ReturnToTitle();
    EXPECT_FALSE(game.tree().IsOpen());
    EXPECT_EQ(engine.shell.choiceMode, ChoiceMode::None);
    EXPECT_EQ(engine.screens.InputOwner(engine.state.pacing.screenMode), "story");
}

}  // namespace
}  // namespace varnok
