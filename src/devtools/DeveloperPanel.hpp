#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/DebugScripts.hpp"
#include "devtools/DebugSettings.hpp"
#include "devtools/ScriptEditor.hpp"
#include "devtools/VariableEditor.hpp"
#include "devtools/WatchList.hpp"

namespace varnok {

// One control of the developer panel, at its place in the window's client
// area as designed (the game screen sits at 0, 24 above it).
struct PanelControl {
    enum class Kind : std::uint8_t { Button, CheckBox, EditBox, List };
    std::string_view id;
    Kind kind;
    std::string_view caption;  // Shift-JIS
    int x, y, width, height;
};

inline constexpr int kDeveloperClientWidth = 998;
inline constexpr int kDeveloperClientHeight = 722;

inline constexpr PanelControl kPanelControls[] = {
    {"Button2", PanelControl::Kind::Button, "Flag Editor", 640, 632, 73, 25},
    {"Button3", PanelControl::Kind::Button, "Script Selector", 640, 664, 81, 17},
    {"Button1", PanelControl::Kind::Button, "Script Editor", 640, 688, 81, 17},
    {"CheckBox3", PanelControl::Kind::CheckBox, "\x95\xd2\x8f\x57\x97\x4c\x8c\xf8", 728, 688, 65,
     17},  // "編集有効"
    {"Edit1", PanelControl::Kind::EditBox, "", 736, 632, 65, 20},
    {"Button4", PanelControl::Kind::Button, "Add ->", 736, 656, 65, 17},
    {"Button6", PanelControl::Kind::Button, "\xe5\x6c\x92\xd7", 840, 672, 65, 25},  // "虱潰"
    {"CheckBox2", PanelControl::Kind::CheckBox, "Trace Mode", 808, 504, 177, 17},
    {"CheckBox1", PanelControl::Kind::CheckBox, "RealTime Watcher Enable", 808, 528, 153, 17},
    {"Button5", PanelControl::Kind::Button, "Del", 960, 528, 33, 17},
    {"ListView1", PanelControl::Kind::List, "", 808, 552, 185, 161},
};

// The watch list's colours and column widths.
inline constexpr std::uint8_t kWatchListBackground[3] = {109, 84, 50};  // red, green, blue
inline constexpr int kWatchNameColumnMax = 50, kWatchValueColumnMax = 40;

// The developer panel beside and below the game screen: the buttons that
// open the tools, the watch list with its switch, the trace switch. It
// lives as long as the window; everything starts cleared.
class DeveloperPanel {
  public:
    // `traceMode` is the interpreter's switch, which the panel's check box
    // sets.
    DeveloperPanel(DebugSettings settings, bool& traceMode);

    // "Trace Mode".
    bool Trace() const { return traceMode_; }
    void SetTrace(bool on) { traceMode_ = on; }

    // "編集有効" and the "Script Editor" button it enables. The button starts
    // enabled though the box starts clear, until the box is first clicked.
    bool EditEnabled() const { return editEnabled_; }
    bool ScriptEditorEnabled() const { return scriptEditorEnabled_; }
    void SetEditEnabled(bool on);

    // "RealTime Watcher Enable", the name box, "Add ->", "Del".
    bool RealtimeWatcher() const { return realtimeWatcher_; }
    void SetRealtimeWatcher(bool on) { realtimeWatcher_ = on; }
    std::string watchName;  // Shift-JIS
    void AddWatch();
    void DeleteWatch() { watch.DeleteSelected(); }
    // The main timer's tick: refreshes the watch list every 16th tick while
    // the watcher is on. Returns the messages to show (names whose number
    // part is not decimal).
    std::vector<std::string> TimerTick(std::uint32_t tickCounter, const Variables& variables);

    // "虱潰": arms the exhaustive-search flag and starts an empty name list,
    // which nothing else reads yet.
    void PressExhaustiveSearch();
    bool ExhaustiveSearchArmed() const { return exhaustiveSearch_; }

    // "Flag Editor": the variable editor, open from then on.
    void OpenVariableEditor(Variables& variables, const std::vector<std::string>& cgNames);
    void CloseVariableEditor() { variableEditor.reset(); }

    // What the panel's view asks the engine to open at its next tick.
    bool variableEditorRequested = false;
    bool selectorRequested = false;
    bool scriptEditorRequested = false;

    WatchList watch;
    std::unique_ptr<VariableEditor> variableEditor;
    // The selector's choice and its filter box, kept between openings.
    std::string selectedScript;
    std::string selectorFilter;
    // Whether the selector is open now (for the state dump).
    bool selectorOpen = false;
    // The script editor while it is open, and what it showed when it last
    // closed (nullopt before its first opening), for the state dump.
    ScriptEditor* scriptEditor = nullptr;
    std::optional<ScriptEditorStatus> scriptEditorStatus;
    ScriptEditorStatus ScriptEditorNow() const {
        return scriptEditor ? scriptEditor->Status()
                            : scriptEditorStatus.value_or(ScriptEditorStatus{});
    }
    DebugScripts debugScripts;
    DebugSettings settings;

  private:
    bool& traceMode_;
    bool editEnabled_ = false;
    bool scriptEditorEnabled_ = true;
    bool realtimeWatcher_ = false;
    bool exhaustiveSearch_ = false;
    std::vector<std::string> exhaustiveNames_;
};

}  // namespace varnok
