#include <gtest/gtest.h>

#include "devtools/VariableEditor.hpp"
#include "support/TestGame.hpp"

namespace varnok {
namespace {

using test::TestGame;

// The editor works on the banks of a running headless game.
class VariableEditorTest : public ::testing::Test {
  protected:
    void SetUp() override { game.Start(); }
    Variables& vars() { return game.engine().state.variables; }
    VariableEditor MakeEditor() {
        return VariableEditor(vars(), game.engine().viewerLists.pictures);
    }
    TestGame game{{{"main", "!V001=1\n\\\n"}}};
};

TEST_F(VariableEditorTest, PagePlus500CellAt72And36IsV521) {
    VariableEditor editor = MakeEditor();
    editor.SelectView(VariableView::V);
    editor.SelectPage(1);
    EXPECT_EQ(editor.HitTest(72, 36), 521);
    vars().V(521) = 7;
    editor.Press(1, 72, 36);
    EXPECT_EQ(vars().V(521), 8);
    EXPECT_TRUE(editor.EditEnabled());
    EXPECT_EQ(editor.EditText(), "8");
    editor.Press(2, 72, 36);
    EXPECT_EQ(vars().V(521), 7);
    editor.Move(72, 36);
    EXPECT_EQ(editor.NameLabel(), "V521");
}

TEST_F(VariableEditorTest, TypedValuesGoToTheSelectedCellAndBadTextIsRefused) {
    VariableEditor editor = MakeEditor();
    editor.SelectView(VariableView::S);
    editor.Press(1, 32 + 40 * 3, 20 + 16 * 2);  // S043
    EXPECT_EQ(editor.SelectedCell(), 43);
    EXPECT_EQ(editor.SetEditText("-120"), std::nullopt);
    EXPECT_EQ(vars().S(43), -120);
    const auto error = editor.SetEditText("12x");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "'12x' is not a valid integer value");
    EXPECT_EQ(vars().S(43), -120);
    // The grid views ignore the box.
    editor.SelectView(VariableView::F);
    EXPECT_EQ(editor.SetEditText("5"), std::nullopt);
    EXPECT_EQ(vars().S(43), -120);
}

TEST_F(VariableEditorTest, PressSetsF051AndDraggingPaintsWhatThePointerCrosses) {
    VariableEditor editor = MakeEditor();
    ASSERT_EQ(editor.View(), VariableView::F);
    editor.Press(1, 48, 56);
    EXPECT_TRUE(vars().f.Test(51));
    // Left button held along row 1, from cell 51 to cell 55.
    for (int x = 48; x <= 48 + 16 * 4; x += 4)
        editor.Move(x, 56);
    for (int bit = 51; bit <= 55; ++bit)
        EXPECT_TRUE(vars().f.Test(bit)) << bit;
    EXPECT_FALSE(vars().f.Test(56));
    editor.Release();
    editor.Move(48 + 16 * 6, 56);
    EXPECT_FALSE(vars().f.Test(57));
    // The right button clears as it drags.
    editor.Press(2, 48 + 16 * 4, 56);
    editor.Move(48 + 16 * 3, 56);
    EXPECT_FALSE(vars().f.Test(55));
    EXPECT_FALSE(vars().f.Test(54));
    EXPECT_TRUE(vars().f.Test(53));
    // Leaving the grid stops painting.
    editor.Move(900, 56);
    EXPECT_EQ(editor.PaintMode(), 0);
}

TEST_F(VariableEditorTest, BitsBeyond999AreReachedOnlyByTheRowBelowTheGrid) {
    VariableEditor editor = MakeEditor();
    editor.SelectView(VariableView::E);
    // Row 20 is not drawn but still hit: bits 1000 to 1049, of which the
    // bank holds 1000 to 1023.
    const int row20 = 40 + 16 * 20;
    editor.Press(1, 32, row20);
    editor.Press(1, 32 + 16 * 23, row20);
    EXPECT_TRUE(vars().e.Test(1000));
    EXPECT_TRUE(vars().e.Test(1023));
    // Further down nothing changes, and the bank is not overrun.
    const auto before = vars().e.Bytes();
    editor.Press(1, 32 + 16 * 30, row20);
    editor.Press(1, 40, 40 + 16 * 22);
    editor.Press(1, 40, 440);
    EXPECT_EQ(vars().e.Bytes(), before);
    // The grid draws 20 rows of 50 bits after its two header lines.
    ASSERT_EQ(editor.Lines().size(), 22u);
    EXPECT_EQ(editor.Lines().back().y, 40 + 16 * 19);
    EXPECT_EQ(editor.Lines().back().text.substr(0, 4), "950:");
}

TEST_F(VariableEditorTest, TheGViewNamesCellsByTheCgList) {
    game.engine().viewerLists.pictures = {"CG_A", "CG_B"};
    VariableEditor editor = MakeEditor();
    editor.SelectView(VariableView::G);
    editor.Move(32 + 16, 40);
    EXPECT_EQ(editor.NameLabel(), "CG_B");
    editor.Move(32 + 32, 40);
    EXPECT_EQ(editor.NameLabel(), VariableEditor::kUnregistered);
    editor.Press(1, 32 + 16, 40);
    EXPECT_TRUE(vars().cgSeen.Test(1));
}

TEST_F(VariableEditorTest, ValueTableLayout) {
    vars().V(520) = -3;
    VariableEditor editor = MakeEditor();
    editor.SelectView(VariableView::V);
    editor.SelectPage(1);
    const auto& lines = editor.Lines();
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0].text.substr(0, 10), "VAL    +0 ");
    EXPECT_EQ(lines[2].y, 36);
    EXPECT_EQ(lines[2].text.substr(0, 9), "520    -3");
    // View T draws its header alone, and a press shows 0.
    editor.SelectView(VariableView::T);
    ASSERT_EQ(editor.Lines().size(), 1u);
    EXPECT_EQ(editor.Lines()[0].text.substr(0, 6), "    +0");
    editor.Press(1, 40, 30);
    EXPECT_EQ(editor.EditText(), "0");
}

TEST_F(VariableEditorTest, EdgesOfTheTableAreOutside) {
    VariableEditor editor = MakeEditor();
    editor.SelectView(VariableView::S);
    editor.SelectPage(1);
    // The last column and row end before 832 and 420: beyond them would run
    // past S999.
    EXPECT_EQ(editor.HitTest(831, 419), 999);
    EXPECT_EQ(editor.HitTest(832, 100), std::nullopt);
    EXPECT_EQ(editor.HitTest(100, 420), std::nullopt);
    EXPECT_EQ(editor.HitTest(31, 100), std::nullopt);
    EXPECT_EQ(editor.HitTest(100, 19), std::nullopt);
}

}  // namespace
}  // namespace varnok
