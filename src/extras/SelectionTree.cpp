/*
 * Builds and runs a two-column menu on the screen surface. Load parses the trees; Open draws the
 * left column and keeps a copy of that unlit menu in choiceSurface; MouseMove restores from the
 * copy before it draws a highlight or children. MouseMove also records the target under the
 * pointer in selectedTarget_, which is what Confirm later calls. rowEntry_ and childEntry_ tie the
 * drawn rows to tree entries, and while open_ is false the pointer, click and close calls do
 * nothing.
 */
#include "extras/SelectionTree.hpp"

#include <algorithm>

#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"
#include "graphics/Display.hpp"
#include "graphics/PictureLoader.hpp"
#include "graphics/Scene.hpp"
#include "graphics/kernels/Kernels.hpp"
#include "resources/ScriptLoader.hpp"
#include "script/ControlFlow.hpp"
#include "state/GameState.hpp"
#include "state/ShellState.hpp"
#include "text/TextWindow.hpp"

namespace varnok {

namespace {

// The order must match the Picture enum: the six level pictures first, then the title row and the
// ordinary row, each followed by its lit version.
constexpr std::array<std::string_view, 10> kTreePictureNames = {
    "treelv0", "treelv1", "treelv2", "treelv3", "treelv4",
    "treelv5", "tree1a",  "tree1b",  "tree2a",  "tree2b"};
constexpr int kLevelPictures = 6;
constexpr int kLevelX = 39, kLevelY = 11;
constexpr int kLevelVariable = 22;
// What erasing the right column restores: x 442 .. 725, y 72 .. 731.
constexpr Rect kRightColumn{442, 72, 284, 660};

}  // namespace

// Everything is reset before the read, so a failed load leaves no trees behind, and the pictures
// are read again at the next Open.
bool SelectionTree::Load() {
    loaded_ = false;
    trees_ = SelectionTreeScript{};
    picturesLoaded_ = false;
    if (!parts_.scripts.LoadData("seltree")) return false;
    trees_ = ParseSelectionTrees(parts_.scripts.data.Bytes());
    loaded_ = true;
    return true;
}

void SelectionTree::LoadPicturesOnce() {
    if (picturesLoaded_) return;
    // Set before the loading, so a picture that fails is not tried again at the next Open.
    picturesLoaded_ = true;
    // A missing picture leaves an empty one: nothing is drawn for it.
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (!parts_.pictures.Load(kTreePictureNames[i], pictures_[i])) pictures_[i].Resize(0, 0);
}

bool SelectionTree::FlagSet(int flag) const {
    return parts_.state.variables.t.Test(flag);
}

void SelectionTree::DrawPicture(int picture, int x, int y) {
    const Surface& source = pictures_[static_cast<std::size_t>(picture)];
    if (source.Height() > 0) kernels::DrawLowerHalfMask(parts_.scene.screen, x, source, y);
}

void SelectionTree::DrawRow(const TreeRowPlace& place, int entry, bool highlighted) {
    const TreeEntry* e = Tree() ? Tree()->Entry(entry) : nullptr;
    // The lit picture sits right after the plain one: a title row takes 6 or 7, an ordinary row 8
    // or 9. An entry that is not found still gets its row picture, only without a label.
    const int picture = (place.titlePicture ? TitleRow : Row) + (highlighted ? 1 : 0);
    DrawPicture(picture, place.pictureX, place.pictureY);
    if (e)
        parts_.text.DrawGlyphTextCentred(e->label, place.labelX, parts_.scene.screen,
                                         highlighted ? 2 : 0, place.labelY);
}

void SelectionTree::ShowScreen() {
    parts_.display.ShowAll(parts_.scene.screen);
}

void SelectionTree::Open(int n) {
    const TreeSection* tree = trees_.Tree(n);
    // There is no way out of a tree but one of its targets, so a tree that
    // does not exist is not opened at all.
    if (!loaded_ || !tree || tree->entries.empty()) {
        parts_.diagnostics.Warning("seltree " + std::to_string(n) +
                                   ": no such tree in the data script \"seltree\"");
        return;
    }
    LoadPicturesOnce();
    ShellState& shell = parts_.shell;
    Surface& screen = parts_.scene.screen;
    parts_.text.CloseWindow();
    shell.engineBusy = true;
    // Set before the rows are drawn, because DrawRow finds its entry through Tree(), which looks
    // up currentTree_.
    currentTree_ = n;
    selectedTarget_.clear();
    rowEntry_.fill(0);
    childEntry_.fill(0);
    childTop_ = 0;

    // The menu is drawn on the screen and kept as it stands without any
    // highlight: every redraw starts from that copy.
    const int level = parts_.state.variables.V(kLevelVariable);
    // A level outside 0 to 5 has no picture, and the menu is then drawn without one.
    if (level >= 0 && level < kLevelPictures) DrawPicture(Level0 + level, kLevelX, kLevelY);
    const std::vector<int> rows = TreeMenuRows(*tree, [this](int f) { return FlagSet(f); });
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // rowEntry_ has kTreeRows places, so TreeMenuRows must not return more rows than that.
        rowEntry_[r] = rows[r];
        DrawRow(TreeLeftRowPlace(static_cast<int>(r)), rows[r], false);
    }
    rowCount_ = static_cast<int>(rows.size());
    parts_.choiceSurface.CopyFrom(screen);
    ShowScreen();
    shell.choiceMode = ChoiceMode::SelectionTree;
    open_ = true;
    shell.engineBusy = false;
}

void SelectionTree::MouseMove(Point at) {
    if (!open_) return;
    Surface& screen = parts_.scene.screen;
    const Surface& menu = parts_.choiceSurface;
    // open_ is set only after Open has found the tree, so Tree() gives one here as long as the
    // trees are not reloaded while the menu is up.
    const TreeSection& tree = *Tree();
    // childTop_ still holds the value of the branch last pointed at, so the right column is tested
    // where its children were drawn.
    const TreePoint point = TreePointAt(at.x, at.y, rowCount_, childTop_);
    switch (point.kind) {
        case TreePointKind::Outside:
            screen.CopyFrom(menu);
            ShowScreen();
            break;
        case TreePointKind::LeftRow: {
            screen.CopyFrom(menu);
            const int row = std::clamp(point.row, 0, kTreeRows - 1);
            const int entry = rowEntry_[static_cast<std::size_t>(row)];
            DrawRow(TreeLeftRowPlace(row), entry, true);
            const TreeEntry* e = tree.Entry(entry);
            // A leaf empties the right column too: the children of a branch
            // pointed at before must not come back (and be taken) when the
            // pointer moves on to the right.
            childEntry_.fill(0);
            // An empty target marks a branch, and only a branch shows children; an entry with a
            // target is a leaf.
            if (e && e->target.empty()) {
                const std::vector<int> children =
                    TreeChildren(tree, entry, [this](int f) { return FlagSet(f); });
                std::copy(children.begin(), children.end(), childEntry_.begin());
                childTop_ = TreeChildTop(static_cast<int>(children.size()), row);
                for (std::size_t k = 0; k < children.size(); ++k)
                    DrawRow(TreeRightRowPlace(static_cast<int>(k), childTop_), children[k], false);
            }
            ShowScreen();
            // A branch leaves this empty, so Confirm ignores a click on it.
            selectedTarget_ = e ? e->target : std::string();
            break;
        }
        case TreePointKind::Nowhere:
            selectedTarget_.clear();
            break;
        case TreePointKind::RightAbove:
        case TreePointKind::RightRow: {
            // Only the right column is restored, so the branch on the left stays lit while the
            // pointer is among its children. The size is clipped to the screen: at 800 by 600 the
            // width stays 284 and the height becomes 600 - 72 = 528.
            const int width = std::min(kRightColumn.width, screen.Width() - kRightColumn.x);
            const int height = std::min(kRightColumn.height, screen.Height() - kRightColumn.y);
            if (width > 0 && height > 0)
                CopyRect(menu, kRightColumn.x, kRightColumn.y, screen, kRightColumn.x,
                         kRightColumn.y, width, height);
            selectedTarget_.clear();
            if (point.kind == TreePointKind::RightAbove) break;
            // childEntry_ is filled from the front, so the first 0 ends the list.
            for (int k = 0; k < kTreeChildren && childEntry_[static_cast<std::size_t>(k)] != 0;
                 ++k) {
                const int entry = childEntry_[static_cast<std::size_t>(k)];
                // A pointer below the last child matches no k: no row is lit and the target stays
                // empty.
                const bool lit = k == point.row;
                DrawRow(TreeRightRowPlace(k, childTop_), entry, lit);
                if (lit)
                    if (const TreeEntry* e = tree.Entry(entry)) selectedTarget_ = e->target;
            }
            ShowScreen();
            break;
        }
    }
    // The labels leave the story's text colour as it was.
    parts_.text.painter.FillTextColour(
        static_cast<std::uint32_t>(parts_.state.variables.S(SystemValue::TextColour)));
}

void SelectionTree::Close() {
    if (!open_) return;
    Surface& screen = parts_.scene.screen;
    // Taken from the scene and not from choiceSurface, since that copy has the menu drawn into it.
    screen.CopyFrom(parts_.scene.scene);
    ShowScreen();
    parts_.shell.choiceMode = ChoiceMode::None;
    open_ = false;
    selectedTarget_.clear();
}

bool SelectionTree::Confirm() {
    if (!open_ || selectedTarget_.empty()) return false;
    // Split before Close, which clears selectedTarget_.
    const TreeTarget target = SplitTreeTarget(selectedTarget_);
    // A missing script calls nothing; the tree closes all the same and the
    // story goes on after the seltree command.
    if (parts_.flow.CallScript(target.script)) {
        // The jump follows the call, so that it acts on the called script and not on the one that
        // opened the tree.
        if (target.label) parts_.flow.GotoLabel(*target.label);
    } else {
        parts_.diagnostics.Warning("seltree: no script \"" + sjis::ToUtf8(target.script) +
                                   "\" to call");
    }
    parts_.text.painter.FillTextColour(
        static_cast<std::uint32_t>(parts_.state.variables.S(SystemValue::TextColour)));
    Close();
    return true;
}

}  // namespace varnok
