/*
 * Builds the dump's developer entry by appending JSON text straight to the caller's string, with
 * no JSON library to check the result. The panel held by the engine is the only source, and the
 * tools it may have open become nested objects, or null where there is none. Text goes out through
 * `appendString`, after conversion from Shift-JIS to UTF-8 where the value is still Shift-JIS.
 */
#include "app/DeveloperDump.hpp"

#include "core/ShiftJis.hpp"
#include "engine/Engine.hpp"

namespace varnok {

namespace {

const char* Bool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void AppendDeveloperDump(std::string& out, const Engine& engine,
                         void (*appendString)(std::string&, std::string_view)) {
    const DeveloperPanel* panel = engine.developer.get();
    out += "  \"developer\": ";
    // Without a panel the key is still written, and the early return keeps the code below free to
    // dereference `panel`.
    if (!panel) {
        out += "null,\n";
        return;
    }
    // "panel" is in the list whenever there is a panel, so each optional name can bring its own
    // leading comma.
    out += "{\"panels\": [\"panel\"";
    if (panel->variableEditor) out += ", \"variableEditor\"";
    if (panel->selectorOpen) out += ", \"scriptSelector\"";
    if (panel->scriptEditor) out += ", \"scriptEditor\"";
    out += "], \"trace\": ";
    out += Bool(panel->Trace());
    out += ", \"realtimeWatcher\": ";
    out += Bool(panel->RealtimeWatcher());
    out += ", \"editEnabled\": ";
    out += Bool(panel->EditEnabled());
    out += ", \"selectedScript\": ";
    appendString(out, sjis::ToUtf8(panel->selectedScript));
    out += ", \"selectorFilter\": ";
    appendString(out, sjis::ToUtf8(panel->selectorFilter));
    out += ", \"watch\": [";
    const auto& rows = panel->watch.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += ", ";
        out += "{\"name\": ";
        appendString(out, sjis::ToUtf8(rows[i].name));
        out += ", \"value\": ";
        appendString(out, rows[i].value);
        out += '}';
    }
    out += "], \"scriptSources\": ";
    // null means that no scan has been made; a scan that found no names gives an object with an
    // empty "names" list.
    if (panel->debugScripts.scanned) {
        out += "{\"folder\": ";
        appendString(out, sjis::ToUtf8(panel->debugScripts.folder));
        out += ", \"names\": [";
        for (std::size_t i = 0; i < panel->debugScripts.names.size(); ++i) {
            if (i) out += ", ";
            appendString(out, sjis::ToUtf8(panel->debugScripts.names[i]));
        }
        out += "]}";
    } else {
        out += "null";
    }
    out += ", \"variableEditor\": ";
    if (const VariableEditor* editor = panel->variableEditor.get()) {
        out += "{\"view\": ";
        // The view's enum value is the index into kViewNames, so the names must stay in the
        // enumerators' order.
        appendString(out, VariableEditor::kViewNames[static_cast<int>(editor->View())]);
        // The page index is written multiplied by 500: index 2 appears as 1000.
        out += ", \"page\": " + std::to_string(editor->Page() * 500);
        out += ", \"selectedCell\": " + std::to_string(editor->SelectedCell());
        out += ", \"paintMode\": " + std::to_string(editor->PaintMode());
        out += ", \"nameLabel\": ";
        appendString(out, sjis::ToUtf8(editor->NameLabel()));
        out += ", \"editEnabled\": ";
        out += Bool(editor->EditEnabled());
        out += ", \"editText\": ";
        appendString(out, sjis::ToUtf8(editor->EditText()));
        out += '}';
    } else {
        out += "null";
    }
    out += ", \"scriptEditor\": ";
    // Either an editor or a status is enough for the object. One call takes the snapshot from
    // which the fields below are written, so they belong to the same moment.
    if (panel->scriptEditor || panel->scriptEditorStatus) {
        const ScriptEditorStatus editor = panel->ScriptEditorNow();
        out += "{\"open\": ";
        out += Bool(editor.open);
        out += ", \"script\": ";
        appendString(out, editor.script);
        out += ", \"file\": ";
        appendString(out, editor.file);
        out += ", \"line\": " + std::to_string(editor.line);
        out += ", \"modified\": ";
        out += Bool(editor.modified);
        out += ", \"categories\": " + std::to_string(editor.categories);
        out += ", \"editedLine\": " + std::to_string(editor.editedLine);
        out += ", \"lastSaveMessage\": ";
        appendString(out, editor.lastSaveMessage);
        out += '}';
    } else {
        out += "null";
    }
    out += "},\n";
}

}  // namespace varnok
