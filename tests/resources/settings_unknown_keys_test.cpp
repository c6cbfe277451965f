#include <gtest/gtest.h>

#include <fstream>

#include "core/Diagnostics.hpp"
#include "resources/SettingsStore.hpp"
#include "support/FileText.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

using test::ReadText;

// A newer build may keep values of kinds and names this one does not read;
// writing a setting must leave them as they were.
TEST(FileSettingsStore, WritingKeepsWhatANewerBuildWrote) {
    test::TempFolder folder;
    CollectingDiagnostics d;
    FileSettingsStore store(folder.Path(), d);
    const auto file = store.FileFor("Software\\Maker");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[game]\nvol1 = -100\nScale = 1.5\nShaders = [\"crt\", \"scan\"]\n"
                           "Window = { width = 1600, height = 1200 }\nFutureFlag = true\n"
                           "[other]\nName = \"x\"\n";
    {
        auto key = store.Open("Software\\Maker");
        EXPECT_EQ(key->ReadInteger("game", "Vol1", 0), -100);
        key->WriteInteger("game", "Vol1", -250);
        key->WriteInteger("game", "SMode", 2);
    }
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("vol1 = -250"), std::string::npos) << text;  // its own spelling kept
    EXPECT_EQ(text.find("Vol1"), std::string::npos) << text;
    EXPECT_NE(text.find("SMode = 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Scale = 1.5"), std::string::npos) << text;
    EXPECT_NE(text.find("crt"), std::string::npos) << text;
    EXPECT_NE(text.find("width = 1600"), std::string::npos) << text;
    EXPECT_NE(text.find("FutureFlag = true"), std::string::npos) << text;
    EXPECT_NE(text.find("[other]"), std::string::npos) << text;
    // And read again, the values are the ones written.
    auto key = store.Open("Software\\Maker");
    EXPECT_EQ(key->ReadInteger("game", "Vol1", 0), -250);
    EXPECT_EQ(key->ReadString("other", "Name", ""), "x");
}

}  // namespace
}  // namespace varnok
