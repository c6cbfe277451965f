#include "app/ExtrasDump.hpp"

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

namespace {

using AppendString = void (*)(std::string&, std::string_view);

// The labels of the tree's entries `entries` up to the first 0 (the title,
// entry 0, only as the first of the rows).
template <class Entries>
void AppendLabels(std::string& out, const TreeSection& tree, const Entries& entries, int count,
                  AppendString appendString) {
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
    const bool open = tree.IsOpen() && tree.Tree();
    out += "  \"selectionTree\": {\"open\": ";
    out += open ? "true" : "false";
    out += ", \"tree\": " + std::to_string(open ? tree.CurrentTree() : -1);
    out += ", \"rows\": ";
    int children = 0;
    while (open && children < kTreeChildren &&
           tree.ChildEntries()[static_cast<std::size_t>(children)] != 0)
        ++children;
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

}  // namespace

void AppendExtras(std::string& out, const Engine& engine, AppendString appendString) {
    AppendSelectionTree(out, engine.selectionTree, appendString);
}

}  // namespace varnok
