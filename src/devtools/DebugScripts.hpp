#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The catalogue of the plain-text script sources (".S" files) under the
// debug script folder, which the script editor edits.
struct DebugScripts {
    std::string folder;  // empty at start-up
    bool scanned = false;
    std::vector<std::string> names;  // file names without ".S", in scan order
    std::vector<std::string> paths;  // full paths, same order
    // The lines of the source the script editor opened last (Shift-JIS).
    std::vector<std::string> sourceLines;
    // The source that belongs to the running script; the first one while
    // the running script has none in the catalogue.
    std::int32_t current = 0;
    // Whether `current` is the running script's source (and `lineOffsets`
    // therefore its lines).
    bool currentIsRunning = false;
    // The script in the main buffer (Shift-JIS, as it was loaded) and, for
    // each of its lines, the offset at which the line begins. A script may
    // hold far more lines than any fixed table would, so there is one entry
    // for every line.
    std::string runningScript;
    std::vector<std::int32_t> lineOffsets;
};

// Asks the developer for the folder of the sources; nullopt when cancelled.
using AskScriptFolder = std::function<std::optional<std::string>()>;

// Empties the lists and scans `scripts.folder` depth first, in name order
// within each folder. While the sources found do not include "_CONFIG" it
// asks for another folder (written through `storeFolder`) and scans that in
// turn, appending to the lists, until the question is cancelled.
void ScanDebugScripts(DebugScripts& scripts, const AskScriptFolder& askFolder,
                      const std::function<void(const std::string&)>& storeFolder);

// A script was loaded into the main buffer: its lines' offsets are noted and
// its source, when the catalogue has one, becomes the current one. `text` is
// the buffer's NUL-ended lines.
void NoteLoadedScript(DebugScripts& scripts, std::string_view name, std::string_view text);

// Points `current` at the running script's source again, after a scan.
void FindRunningSource(DebugScripts& scripts);

// The index of the source named `scriptName` (compared without regard to
// case; file names are the file system's UTF-8, script names Shift-JIS).
std::optional<std::size_t> FindSource(const DebugScripts& scripts, std::string_view scriptName);

// The 0-based line of the running script that holds `offset`: the last line
// starting at or before it (0 before any script was noted).
int LineAtOffset(const DebugScripts& scripts, std::int32_t offset);

}  // namespace varnok
