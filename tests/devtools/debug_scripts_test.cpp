#include <gtest/gtest.h>

#include <fstream>

#include "devtools/DebugScripts.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(DebugScripts, ScansDepthFirstForSourcesAndAsksUntilConfigIsFound) {
    test::TempFolder first, second;
    Touch(first.Path() / "b.s");
    Touch(first.Path() / "a" / "inner.S");
    Touch(first.Path() / "notes.txt");
    Touch(second.Path() / "_config.S");
    DebugScripts scripts;
    scripts.folder = first.Path().string();
    int asked = 0;
    std::string stored;
    ScanDebugScripts(
        scripts,
        [&]() -> std::optional<std::string> {
            ++asked;
            return second.Path().string();
        },
        [&](const std::string& folder) { stored = folder; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored, second.Path().string());
    EXPECT_EQ(scripts.names, (std::vector<std::string>{"inner", "b", "_config"}));
    EXPECT_EQ(scripts.paths.front(), (first.Path() / "a" / "inner.S").string());
}

TEST(DebugScripts, AnEmptyFolderAsksAndACancelKeepsWhatWasFound) {
    DebugScripts scripts;
    int asked = 0;
    ScanDebugScripts(
        scripts,
        [&]() -> std::optional<std::string> {
            ++asked;
            return std::nullopt;
        },
        nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(scripts.scanned);
    EXPECT_TRUE(scripts.names.empty());
}

}  // namespace
}  // namespace varnok
