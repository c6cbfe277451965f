/*
 * Builds the catalogue of script sources from a folder tree and ties it to the running script.
 * Names and paths are parallel lists, and a source is known by its index in them, so a scan or a
 * script load looks the running script up again. The line offsets noted at load time turn a
 * position in the script into a line number.
 */
#include "devtools/DebugScripts.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

namespace fs = std::filesystem;

void ScanFolder(const fs::path& folder, DebugScripts& scripts, int depth) {
    // Links can loop; a tree deeper than this is no source tree.
    if (depth > 32) return;
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    // Errors land in `error` instead of being thrown: an unreadable folder adds nothing, and a
    // failed step ends the loop with the entries read so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    // The file system gives no order of its own; name order keeps the
    // catalogue the same from run to run.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& entry : entries) {
        const std::string fileName = entry.path().filename().string();
        if (entry.is_directory(error)) {
            ScanFolder(entry.path(), scripts, depth + 1);
            continue;
        }
        // The length test keeps the `size() - 2` below from wrapping around.
        if (fileName.size() < 2 || sjis::UpperCase(entry.path().extension().string()) != ".S")
            continue;
        scripts.paths.push_back(entry.path().string());
        scripts.names.push_back(fileName.substr(0, fileName.size() - 2));
    }
}

bool HoldsConfig(const DebugScripts& scripts) {
    return std::any_of(scripts.names.begin(), scripts.names.end(),
                       [](const std::string& name) { return sjis::UpperCase(name) == "_CONFIG"; });
}

}  // namespace

void ScanDebugScripts(DebugScripts& scripts, const AskScriptFolder& askFolder,
                      const std::function<void(const std::string&)>& storeFolder) {
    scripts.names.clear();
    scripts.paths.clear();
    scripts.sourceLines.clear();
    scripts.scanned = true;
    // The test looks at the lists gathered over all passes, so "_CONFIG" may come from any folder
    // scanned in this call. Without `askFolder` there is a single pass.
    for (;;) {
        if (!scripts.folder.empty()) ScanFolder(scripts.folder, scripts, 0);
        if (!scripts.names.empty() && HoldsConfig(scripts)) break;
        const auto chosen = askFolder ? askFolder() : std::nullopt;
        if (!chosen) break;
        scripts.folder = *chosen;
        if (storeFolder) storeFolder(scripts.folder);
    }
    // The indexes changed with the lists.
    FindRunningSource(scripts);
}

void NoteLoadedScript(DebugScripts& scripts, std::string_view name, std::string_view text) {
    scripts.runningScript = sjis::UpperCase(name);
    scripts.lineOffsets.clear();
    // "AB\0C\0" gives the offsets 0 and 3. Empty lines get an entry too, and a last line without
    // its NUL is still counted.
    for (std::size_t start = 0; start < text.size();) {
        scripts.lineOffsets.push_back(static_cast<std::int32_t>(start));
        const std::size_t end = text.find('\0', start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    FindRunningSource(scripts);
}

void FindRunningSource(DebugScripts& scripts) {
    const auto found = FindSource(scripts, scripts.runningScript);
    // Index 0 can be a real match or the fallback; this flag tells them apart.
    scripts.currentIsRunning = found.has_value();
    // A script without a source leaves the editor on the first one.
    scripts.current = found ? static_cast<std::int32_t>(*found) : 0;
}

std::optional<std::size_t> FindSource(const DebugScripts& scripts, std::string_view scriptName) {
    if (scriptName.empty()) return std::nullopt;
    const std::string wanted = sjis::UpperCase(scriptName);
    // When several folders hold the same name, the first in scan order wins.
    for (std::size_t i = 0; i < scripts.names.size(); ++i) {
        const std::string& name = scripts.names[i];
        if (sjis::UpperCase(name) == wanted) return i;
        const auto asShiftJis = sjis::FromUtf8(name);
        if (asShiftJis && sjis::UpperCase(*asShiftJis) == wanted) return i;
    }
    return std::nullopt;
}

int LineAtOffset(const DebugScripts& scripts, std::int32_t offset) {
    const auto& offsets = scripts.lineOffsets;
    // Relies on the offsets ascending, as NoteLoadedScript leaves them. With 0, 3 and 10, offset 5
    // finds the entry 10 at index 2, so the line is 1. An offset past the last start gives the
    // last line.
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset);
    if (after == offsets.begin()) return 0;
    return static_cast<int>(after - offsets.begin()) - 1;
}

}  // namespace varnok
