#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

struct CommandLineOptions {
    std::filesystem::path gameFolder = ".";
    bool help = false;
    bool fullScreen = false;
    int windowScale = 1;
    std::optional<std::filesystem::path> saveFolder;
    bool headless = false;
    bool developer = false;
    std::optional<std::uint64_t> runMs;
    std::optional<std::filesystem::path> inputFile;
    std::optional<std::filesystem::path> screenshotFile;
    std::optional<std::filesystem::path> stateDumpFile;
    // Times after the start (ascending, each once) at which a headless run
    // also writes the state dump or the screenshot, each to its own file.
    std::vector<std::uint64_t> dumpAtMs;
    std::vector<std::uint64_t> screenshotAtMs;
    bool autoplay = false;
    std::uint64_t autoplaySeed = 0;
};

// Parses the arguments after the program name; on a usage error returns
// nullopt and describes it in `error`.
std::optional<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& args,
                                                   std::string& error);

std::string UsageText();

// Where the dump or screenshot written at `ms` goes: `file` with the time
// before its extension ("state.json" at 1500 ms: "state.1500.json").
std::filesystem::path TimedOutputPath(const std::filesystem::path& file, std::uint64_t ms);

}  // namespace varnok
