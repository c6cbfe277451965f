#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// The catalogue of the plain-text script sources (".S" files) under the
// debug script folder, which the script editor edits.
struct DebugScripts {
    static constexpr int kLineOffsetCount = 5000;

    std::string folder;  // empty at start-up
    bool scanned = false;
    std::vector<std::string> names;  // file names without ".S", in scan order
    std::vector<std::string> paths;  // full paths, same order
    std::vector<std::string> sourceLines;
    std::int32_t current = 0;
    std::array<std::int32_t, kLineOffsetCount> lineOffsets{};
};

// Asks the developer for the folder of the sources; nullopt when cancelled.
using AskScriptFolder = std::function<std::optional<std::string>()>;

// Empties the lists and scans `scripts.folder` depth first, in name order
// within each folder. While the sources found do not include "_CONFIG" it
// asks for another folder (written through `storeFolder`) and scans that in
// turn, appending to the lists, until the question is cancelled.
void ScanDebugScripts(DebugScripts& scripts, const AskScriptFolder& askFolder,
                      const std::function<void(const std::string&)>& storeFolder);

}  // namespace varnok
