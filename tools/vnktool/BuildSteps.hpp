#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace varnok::vnktool {

// What a build writes into the game folder. Everything is made in memory
// first, so a failing step leaves the folder as it was.
struct BuildPlan {
    struct GameFile {
        std::string fileName;
        std::vector<std::uint8_t> data;
    };
    // An archive a step has no sources for is left out; the writer removes
    // the copy an earlier build made (BuildOutput.hpp).
    std::vector<GameFile> files;
};

// One step of a build: reads its part of the source tree and adds archives to
// the plan. Returns false after reporting bad input on `err`; warnings go to
// `err` too.
using BuildStep = bool (*)(const std::filesystem::path& sourceFolder, BuildPlan& plan,
                           std::ostream& err);

// scripts/ into "vk_data.vnk", scripts2/ into "vk_data2.vnk".
bool AddScriptArchives(const std::filesystem::path& sourceFolder, BuildPlan& plan,
                       std::ostream& err);

}  // namespace varnok::vnktool
