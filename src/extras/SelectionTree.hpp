#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Surface.hpp"
#include "extras/format/SelectionTreeMenu.hpp"
#include "extras/format/SelectionTreeScript.hpp"

namespace varnok {

class Diagnostics;
class Display;
class PictureLoader;
class Scene;
class ScriptFlow;
class ScriptLoader;
class TextWindow;
struct GameState;
struct ShellState;

// The selection trees of "seltree" and the two-column menu of one of them,
// drawn over the screen while ChoiceMode is 6: the left column holds the
// title and the unlocked top-level entries, the right column the children
// of the branch under the pointer. A click on an entry with a target calls
// it as the call command does.
class SelectionTree {
  public:
    struct Parts {
        GameState& state;
        ShellState& shell;
        ScriptLoader& scripts;
        PictureLoader& pictures;
        Display& display;
        Scene& scene;
        TextWindow& text;
        ScriptFlow& flow;
        Diagnostics& diagnostics;
        // The surface the choice screens draw into, shared with them.
        Surface& choiceSurface;
    };
    explicit SelectionTree(const Parts& parts) : parts_(parts) {}

    // Start-up: the trees; false without "seltree". Their pictures are read
    // when a tree first opens.
    bool Load();
    // Opens tree `n` over the current screen.
    void Open(int n);
    // The highlight and the right column follow the pointer.
    void MouseMove(Point at);
    // A click: calls the target under the pointer and closes the tree; true
    // when the tree closed.
    bool Confirm();
    // Closes the tree without calling anything (the return to the title).
    void Close();

    bool IsOpen() const { return open_; }
    bool Loaded() const { return loaded_; }
    int CurrentTree() const { return currentTree_; }
    const std::array<int, kTreeRows>& RowEntries() const { return rowEntry_; }
    int RowCount() const { return rowCount_; }
    const std::array<int, kTreeChildren>& ChildEntries() const { return childEntry_; }
    int ChildTop() const { return childTop_; }
    const std::string& SelectedTarget() const { return selectedTarget_; }
    // The open tree's entries (empty when none is open).
    const TreeSection* Tree() const { return trees_.Tree(currentTree_); }
    const SelectionTreeScript& Trees() const { return trees_; }

  private:
    // The pictures by their place in kTreePictureNames.
    enum Picture { Level0 = 0, TitleRow = 6, TitleRowLit, Row, RowLit, kPictureCount };

    void LoadPicturesOnce();
    bool FlagSet(int flag) const;
    void DrawRow(const TreeRowPlace& place, int entry, bool highlighted);
    void DrawPicture(int picture, int x, int y);
    void ShowScreen();

    Parts parts_;
    SelectionTreeScript trees_;
    std::array<Surface, kPictureCount> pictures_;
    bool picturesLoaded_ = false;
    bool loaded_ = false;
    bool open_ = false;
    int currentTree_ = -1;
    std::array<int, kTreeRows> rowEntry_{};
    int rowCount_ = 0;
    std::array<int, kTreeChildren> childEntry_{};
    int childTop_ = 0;
    std::string selectedTarget_;
};

}  // namespace varnok
