#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <string_view>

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

// The layers of src/, lowest first. A file may include headers of its own
// layer and of the layers below it, never of one above: the platform layer
// sits on the core alone and knows nothing of the file formats, the mixer,
// the dialogs or the fonts (they implement its interfaces), the subsystems
// know nothing of the engine that wires them together, and the game itself
// knows nothing of the dialogs' views.
struct Layer {
    std::string_view folder;  // under src/, with its trailing slash
    int rank;
};
constexpr Layer kLayers[] = {
    {"core/", 0},
    {"platform/", 1},
    {"state/", 2},
    {"format/", 3},  // any subsystem's format/ folder: the
                     // file-format libraries
    {"resources/", 4},
    {"sound/", 5},
    {"graphics/", 6},
    {"script/", 7},
    {"text/", 8},
    {"ui/", 9},
    {"extras/", 10},
    {"save/", 10},
    {"devtools/", 10},
    {"engine/", 11},
    {"script/commands/", 11},
    {"ui/views/", 12},
    {"app/", 13},
};

// The rank of a path under src/ (the longest folder that holds it), or -1.
int RankOf(const std::string& path) {
    if (path.find("/format/") != std::string::npos) return 3;
    int rank = -1;
    std::size_t longest = 0;
    for (const Layer& layer : kLayers)
        if (path.compare(0, layer.folder.size(), layer.folder) == 0 &&
            layer.folder.size() > longest) {
            longest = layer.folder.size();
            rank = layer.rank;
        }
    return rank;
}

TEST(Layering, NoIncludeRunsFromALowerLayerToAHigherOne) {
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::string root = kSource.generic_string() + "/";
    int includes = 0;
    ForEachLine(kSource, [&](const std::string& path, const std::string& line) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) return;
        const std::string header = match[1];
        if (!std::filesystem::exists(kSource / header)) return;  // a library's own header
        const std::string file = path.substr(root.size());
        const int from = RankOf(file), to = RankOf(header);
        ASSERT_GE(from, 0) << file << " lies in no layer";
        EXPECT_LE(to, from) << file << " includes " << header << " from a higher layer";
        ++includes;
    });
    EXPECT_GT(includes, 500);
}

TEST(Layering, TheLayersAreTheFoldersTheyName) {
    EXPECT_EQ(RankOf("platform/headless/HeadlessPlatform.hpp"), 1);
    EXPECT_EQ(RankOf("platform/sdl/SdlPlatform.hpp"), 1);
    EXPECT_EQ(RankOf("graphics/format/Png.hpp"), 3);
    EXPECT_EQ(RankOf("script/Interpreter.hpp"), 7);
    EXPECT_EQ(RankOf("script/commands/Commands.hpp"), 11);
    EXPECT_EQ(RankOf("ui/views/GameDialogViews.hpp"), 12);
    EXPECT_EQ(RankOf("tools/anything.hpp"), -1);
}

}  // namespace
}  // namespace varnok
