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
    for (;;) {
        if (!scripts.folder.empty()) ScanFolder(scripts.folder, scripts, 0);
        if (!scripts.names.empty() && HoldsConfig(scripts)) return;
        const auto chosen = askFolder ? askFolder() : std::nullopt;
        if (!chosen) return;
        scripts.folder = *chosen;
        if (storeFolder) storeFolder(scripts.folder);
    }
}

}  // namespace varnok
