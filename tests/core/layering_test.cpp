#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace varnok {
namespace {

// Everything above the platform layer is plain C++: only the SDL backend may
// include SDL or the dialog library drawn with it.
TEST(Layering, OnlyTheSdlBackendIncludesSdlOrImGui) {
    const std::filesystem::path source = std::filesystem::path(VARNOK_SOURCE_DIR) / "src";
    const std::regex windowing(R"(#\s*include\s*[<"](SDL|imgui))");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().generic_string();
        if (path.find("/src/platform/sdl/") != std::string::npos) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            EXPECT_FALSE(std::regex_search(line, windowing)) << path << ": " << line;
        ++files;
    }
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace varnok
