/*
 * Checks the settings stores and the player settings read from them. The file tests cover where a
 * key's file lies, how names match and what happens to a damaged file. The player tests use a
 * store in memory and look at defaults, window placement and changed names. The last test counts
 * commits. Keys are closed by an inner scope before their result is examined, as that is when
 * their changes have been committed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "core/ShiftJis.hpp"
#include "resources/PlayerSettings.hpp"
#include "resources/SettingsStore.hpp"
#include "resources/format/GameConfig.hpp"
#include "support/FileText.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

// The result is used without a check, so the text must be one that Shift JIS can hold.
std::string Sjis(const char* utf8) {
    return *sjis::FromUtf8(utf8);
}

using test::ReadText;

TEST(FileSettingsStore, WritesOneTomlFilePerKeyAndReadsNamesWithoutCase) {
    test::TempFolder folder;
    CollectingDiagnostics d;
    FileSettingsStore store(folder.Path(), d);
    {
        auto key = store.Open("Software\\Owlgrove");
        key->WriteInteger("lumo", "Clear", 3);
        key->WriteString("lumo", "PlayerName", Sjis("太郎"));
    }
    // Backslashes in the key path become folders, and the last part names the file.
    const auto file = folder / "Software/Owlgrove.toml";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(ReadText(file).find("太郎"), std::string::npos);  // UTF-8 in the file

    // Key paths, sections and value names all ignore case, as in the registry.
    auto same = store.Open("software\\OWLGROVE");
    EXPECT_EQ(same->ReadInteger("LUMO", "clear", 0), 3);
    EXPECT_EQ(same->ReadString("lumo", "playername", ""), Sjis("太郎"));
    EXPECT_TRUE(d.messages.empty());
}

TEST(FileSettingsStore, KeyPathsFromGameDataStayInsideTheFolder) {
    test::TempFolder folder;
    CollectingDiagnostics d;
    FileSettingsStore store(folder.Path(), d);
    // Backslashes separate parts as slashes do, and ".." parts are dropped, not followed. So
    // "/abs/..//x" keeps "abs" and becomes abs/x.toml.
    EXPECT_EQ(store.FileFor("..\\..\\etc\\passwd"), folder.Path() / "etc/passwd.toml");
    EXPECT_EQ(store.FileFor("/abs/..//x"), folder.Path() / "abs/x.toml");
    // An empty path still needs a file name, so it gets a fixed one.
    EXPECT_EQ(store.FileFor(""), folder.Path() / "_root.toml");
}

TEST(FileSettingsStore, DamagedFileIsSetAsideAndDefaultsApply) {
    test::TempFolder folder;
    CollectingDiagnostics d;
    FileSettingsStore store(folder.Path(), d);
    const auto file = folder / "Maker.toml";
    WriteFileAtomically(file, std::string_view("[game\nBGM_ENA = = 1\n"));
    auto key = store.Open("Maker");
    EXPECT_EQ(key->ReadInteger("game", "BGM_ENA", 1), 1);
    EXPECT_TRUE(d.Contains("damaged"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Maker.toml.damaged"));
    // The file was moved, not copied, so the next write starts a new one.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SettingsKey, TextThatIsNoNumberReadsAsZeroWithAWarning) {
    CollectingDiagnostics d;
    MemorySettingsStore store(d);
    {
        auto key = store.Open("K");
        // A leading blank is accepted before a number.
        key->WriteString("s", "Vol1", " -300");
        key->WriteString("s", "Vol2", "loud");
    }
    auto key = store.Open("K");
    EXPECT_EQ(key->ReadInteger("s", "Vol1", 0), -300);
    // A value that exists but is no number gives 0, not the default 7.
    EXPECT_EQ(key->ReadInteger("s", "Vol2", 7), 0);
    EXPECT_TRUE(d.Contains("Vol2"));
}

// The four volumes differ from each other, so a default read into the wrong place would show. The
// diagnostics come before the store that is built from them.
struct PlayerSettingsTest : ::testing::Test {
    CollectingDiagnostics d;
    MemorySettingsStore store{d};
    GameConfig config;
    PlayerSettingsTest() {
        config.makerRegistryPath = "Software\\Maker";
        config.gameId = "game";
        config.fontName = Sjis("ＭＳ ゴシック");
        config.defaultNames = {Sjis("太郎"), Sjis("山田"), "", ""};
        config.defaultVolumes = {-100, -200, -300, -400};
        config.textWindowAlpha = 128;
    }
};

TEST_F(PlayerSettingsTest, FirstRunTakesEveryDefault) {
    const auto s = ReadPlayerSettings(store, config, {1920, 1080, 800, 624});
    EXPECT_EQ(s.cdDirectory, "NULL");
    // The window is centred: (1920 - 800) / 2 = 560 across and (1080 - 624) / 2 = 228 down.
    EXPECT_EQ(s.left, 560);
    EXPECT_EQ(s.top, 228);
    EXPECT_EQ(s.screenMode, 0);
    EXPECT_EQ(s.delay, 0);
    EXPECT_EQ(s.seen, 1);
    EXPECT_EQ(s.musicEnabled, 1);
    EXPECT_EQ(s.soundEffectsEnabled, 1);
    EXPECT_EQ(s.voicesEnabled, 1);
    EXPECT_EQ(s.fontSize, 19);
    EXPECT_EQ(s.fontName, config.fontName);
    EXPECT_EQ(s.volumes[2], -300);
    EXPECT_EQ(s.windowAlpha, 128);
    EXPECT_EQ(s.effectCategories[4], 1);
    EXPECT_FALSE(s.namesChanged);
    // Missing values are normal on a first run and must not cause warnings.
    EXPECT_TRUE(d.messages.empty());
}

TEST_F(PlayerSettingsTest, NarrowScreenStartsBorderlessAndChangedNamesAreNoticed) {
    {
        auto key = store.Open("Software\\Maker");
        // Differs from the configured first name, which is what sets namesChanged.
        key->WriteString("game", "PlayerName", Sjis("次郎"));
        // The digits after GV are the index, so this value arrives in globals[3].
        key->WriteInteger("game", "GV03", 17);
    }
    const auto s = ReadPlayerSettings(store, config, {600, 480, 800, 624});
    // The screen is 600 wide and the window 800, so the window cannot fit.
    EXPECT_EQ(s.screenMode, 2);
    EXPECT_TRUE(s.namesChanged);
    EXPECT_EQ(s.globals[3], 17);
}

// A key commits only when a value changed: the game writes the same values
// back at every start and close, and each commit of a file store waits for
// the disk.
TEST(SettingsKey, CommitsOnlyWhenAValueChanged) {
    CollectingDiagnostics d;
    SettingsValues stored;
    // The stored type counts as well as the value: 5 written over this number changes nothing,
    // while the text "5" is a change and commits.
    stored.Set("game", "Volume", std::int64_t{5});
    stored.Set("game", "Name", std::string("taro"));
    struct WriteCase {
        const char* label;
        std::function<void(SettingsKey&)> write;
        bool commits;
    };
    const WriteCase cases[] = {
        {"nothing", [](SettingsKey&) {}, false},
        {"the same number", [](SettingsKey& k) { k.WriteInteger("GAME", "volume", 5); }, false},
        {"the same text", [](SettingsKey& k) { k.WriteString("game", "Name", "taro"); }, false},
        {"another number", [](SettingsKey& k) { k.WriteInteger("game", "Volume", 6); }, true},
        {"another text", [](SettingsKey& k) { k.WriteString("game", "Name", "jiro"); }, true},
        {"a number as text", [](SettingsKey& k) { k.WriteString("game", "Volume", "5"); }, true},
        {"a new value", [](SettingsKey& k) { k.WriteInteger("game", "Speed", 0); }, true},
        {"the same, then another",
         [](SettingsKey& k) {
             // A write that changes nothing must not hide the real change after it.
             k.WriteInteger("game", "Volume", 5);
             k.WriteInteger("game", "Speed", 1);
         },
         true},
    };
    for (const auto& c : cases) {
        int commits = 0;
        {
            // The callback stands in for the disk write and only counts how often it is asked for.
            SettingsKey key(
                stored, [&](const SettingsValues&) { ++commits; }, d);
            c.write(key);
        }
        // Counted after the key is gone, so a commit made while it closes is included, and a
        // second one would fail the test.
        EXPECT_EQ(commits, c.commits ? 1 : 0) << c.label;
    }
}

}  // namespace
}  // namespace varnok
