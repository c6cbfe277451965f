#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

namespace varnok {
namespace {

const std::filesystem::path kSource = std::filesystem::path(VARNOK_SOURCE_DIR) / "src";

// Calls `check` with every line of every file under `folder`, with the
// file's path; returns how many files there were.
int ForEachLine(
    const std::filesystem::path& folder,
    const std::function<void(const std::string& path, const std::string& line)>& check) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().generic_string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            check(path, line);
        ++files;
    }
    return files;
}

// Everything above the platform layer is plain C++: only the SDL backend and
// the dialogs' views drawn with it may include SDL or the dialog library.
TEST(Layering, OnlyTheSdlBackendAndTheDialogViewsIncludeSdlOrImGui) {
    const std::regex windowing(R"(#\s*include\s*[<"](SDL|imgui))");
    const int files = ForEachLine(kSource, [&](const std::string& path, const std::string& line) {
        if (path.find("/src/platform/sdl/") != std::string::npos) return;
        if (path.find("/src/ui/views/") != std::string::npos) return;
        EXPECT_FALSE(std::regex_search(line, windowing)) << path << ": " << line;
    });
    EXPECT_GT(files, 100);
}

// The platform layer sits below everything but the core: the layers above
// implement the interfaces it defines.
TEST(Layering, ThePlatformLayerIncludesNothingAboveIt) {
    const std::regex above(
        R"(#\s*include\s*"(sound|text|ui|engine|script|graphics|resources|extras|save|devtools|app)/)");
    const int files =
        ForEachLine(kSource / "platform", [&](const std::string& path, const std::string& line) {
            EXPECT_FALSE(std::regex_search(line, above)) << path << ": " << line;
        });
    EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace varnok
