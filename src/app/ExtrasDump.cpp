/*
 * Appends the selection tree, the viewer, the recollection screen and the scene replay flag to the
 * state dump, in that order. The helpers keep the same set of keys whether a screen is open or
 * closed, and put 0, -1, false, an empty string or an empty list where a closed screen has nothing
 * to tell. They only read the engine, and text that is still Shift-JIS is converted before it
 * reaches `appendString`.
 */
#include "app/ExtrasDump.hpp"

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"
#include "extras/RecollectionSlots.hpp"

namespace varnok {

namespace {

using AppendString = void (*)(std::string&, std::string_view);

// The labels of the tree's entries `entries` up to the first 0 (the title,
// entry 0, only as the first of the rows).
template <class Entries>
void AppendLabels(std::string& out, const TreeSection& tree, const Entries& entries, int count,
                  AppendString appendString) {
    // `count` alone ends the loop, so the caller must cut it at the first 0 beforehand. An entry
    // that the tree lacks gives an empty string, which keeps the later labels at their positions.
    out += '[';
    for (int i = 0; i < count; ++i) {
        const int entry = entries[static_cast<std::size_t>(i)];
        if (i) out += ", ";
        const TreeEntry* e = tree.Entry(entry);
        appendString(out, e ? sjis::ToUtf8(e->label) : std::string());
    }
    out += ']';
}

void AppendSelectionTree(std::string& out, const SelectionTree& tree, AppendString appendString) {
    // Both tests are needed, because the tree's pointer is dereferenced below whenever `open`
    // holds.
    const bool open = tree.IsOpen() && tree.Tree();
    out += "  \"selectionTree\": {\"open\": ";
    out += open ? "true" : "false";
    out += ", \"tree\": " + std::to_string(open ? tree.CurrentTree() : -1);
    out += ", \"rows\": ";
    int children = 0;
    // Counts the child entries before the first 0: 5, 9, 0 gives 2. The limit is tested before the
    // element is read, so a full list without a 0 ends at kTreeChildren.
    while (open && children < kTreeChildren &&
           tree.ChildEntries()[static_cast<std::size_t>(children)] != 0)
        ++children;
    // An empty section stands in while the tree is closed, so the reference has something to bind
    // to. Both counts are then 0 and nothing is looked up in it.
    static const TreeSection kNone;
    const TreeSection& section = open ? *tree.Tree() : kNone;
    AppendLabels(out, section, tree.RowEntries(), open ? tree.RowCount() : 0, appendString);
    out += ", \"children\": ";
    AppendLabels(out, section, tree.ChildEntries(), children, appendString);
    out += ", \"childTop\": " + std::to_string(open ? tree.ChildTop() : 0);
    out += ", \"selectedTarget\": ";
    appendString(out, open ? sjis::ToUtf8(tree.SelectedTarget()) : std::string());
    out += "},\n";
}

// A null section means that the viewer is closed, and most values below are replaced on that test.
// "pages" is the exception: the viewer is asked for it in both cases.
void AppendViewer(std::string& out, const CgViewer& viewer, AppendString appendString) {
    const ViewSection* section = viewer.Section();
    out += "  \"viewer\": {\"open\": ";
    out += section ? "true" : "false";
    out += ", \"section\": ";
    appendString(out, section ? section->name : std::string());
    out += ", \"type\": " + std::to_string(section ? section->type : -1);
    out += ", \"page\": " + std::to_string(section ? viewer.Page() : 0);
    out += ", \"pages\": " + std::to_string(viewer.PageCount());
    out += ", \"items\": [";
    // Item states are read from index 1 to kViewItems, and element 0 is not written. A closed
    // viewer, or one without page states, leaves the list empty.
    if (const ViewPageStates* states = section ? viewer.PageStates() : nullptr)
        for (int n = 1; n <= kViewItems; ++n) {
            if (n > 1) out += ',';
            out += std::to_string(static_cast<int>((*states)[static_cast<std::size_t>(n)]));
        }
    // -1 covers both a closed viewer and a section without a completion value; "open" tells the
    // two apart.
    const std::optional<int> completion = section ? viewer.Completion() : std::nullopt;
    out += "], \"completion\": " + std::to_string(completion.value_or(-1));
    out += ", \"fullView\": ";
    out += section && viewer.FullView() ? "true" : "false";
    out += ", \"fullViewPicture\": ";
    appendString(
        out, section && viewer.FullView() ? std::string(viewer.FullViewPicture()) : std::string());
    out += ", \"scrollPhase\": " + std::to_string(section ? viewer.ScrollPhase() : 0);
    out += ", \"playingTrack\": " + std::to_string(section ? viewer.PlayingTrack() : 0);
    out += "},\n";
}

void AppendNumberList(std::string& out, const std::vector<int>& numbers) {
    out += '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(numbers[i]);
    }
    out += ']';
}

// Combines the recollection screen with the replay mode. The two are checked separately, so a
// playlist can be written while the screen is closed.
void AppendRecollection(std::string& out, const Engine& engine, AppendString appendString) {
    const Recollection& screen = engine.recollection;
    const RecollectionMode& mode = engine.recollectionMode;
    const bool open = screen.IsOpen();
    out += "  \"recollection\": {\"open\": ";
    out += open ? "true" : "false";
    out += ", \"chapter\": " + std::to_string(open ? screen.Chapter() : 0);
    out += ", \"page\": " + std::to_string(open ? screen.Page() : 0);
    out += ", \"pages\": " + std::to_string(open ? screen.PageCount() : 0);
    out += ", \"slot\": " + std::to_string(open ? screen.CurrentSlot() : 0);
    // A closed screen reports slot 0, and the name and entries below are then those of slot 0
    // rather than blanks.
    const RecollectionSlot& slot = screen.Slot(open ? screen.CurrentSlot() : 0);
    out += ", \"slotName\": ";
    appendString(out, sjis::ToUtf8(slot.name.View()));
    std::vector<int> entries;
    // The scenes end at the first 0 or after kSlotListRows, whichever comes first: 12, 7, 0, 4
    // gives [12,7]. The bound must be tested before the element.
    for (int i = 0; i < kSlotListRows && slot.scenes[static_cast<std::size_t>(i)] != 0; ++i)
        entries.push_back(slot.scenes[static_cast<std::size_t>(i)]);
    out += ", \"entries\": ";
    AppendNumberList(out, entries);
    out += ", \"selected\": " + std::to_string(open ? screen.SelectedEntry() : -1);
    out += ", \"hovered\": " + std::to_string(open ? screen.Hovered() : 0);
    out += ", \"dragged\": " + std::to_string(open ? screen.DraggedScene() : 0);
    out += ", \"preview\": {\"active\": ";
    out += open && screen.Previewing() ? "true" : "false";
    out += ", \"index\": " + std::to_string(open ? screen.PreviewIndex() : 0);
    out += ", \"lines\": " + std::to_string(open ? screen.PreviewLineCount() : 0) + "}";
    std::vector<int> seen;
    // Lists the numbers of the unlocked entries, whether or not the screen is open. The
    // flashback's entry count limits the search, so bits beyond it are not looked at.
    for (int n = 0; n < static_cast<int>(screen.Flashback().entries.size()); ++n)
        if (engine.state.variables.recollectionUnlocked.Test(n)) seen.push_back(n);
    out += ", \"seen\": ";
    AppendNumberList(out, seen);
    out += ", \"replaying\": ";
    out += mode.Replaying() ? "true" : "false";
    out += ", \"playlist\": ";
    AppendNumberList(out, mode.Replaying() ? mode.Playlist() : std::vector<int>{});
    out += ", \"playlistIndex\": " + std::to_string(mode.Replaying() ? mode.PlaylistIndex() : 0);
    out += "},\n";
}

}  // namespace

// "sceneReplay" is taken from `viewerMode`, while the recollection's "replaying" is taken from
// `recollectionMode`; they are separate flags.
void AppendExtras(std::string& out, const Engine& engine, AppendString appendString) {
    AppendSelectionTree(out, engine.selectionTree, appendString);
    AppendViewer(out, engine.viewer, appendString);
    AppendRecollection(out, engine, appendString);
    out += "  \"sceneReplay\": ";
    out += engine.viewerMode.Replaying() ? "true" : "false";
    out += ",\n";
}

}  // namespace varnok
