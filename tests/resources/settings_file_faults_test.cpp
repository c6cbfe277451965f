/*
 * Puts broken or awkward files and folders in the way of FileSettingsStore and checks what is
 * read, what is kept on disk and which warnings come out. The first tests write Maker.toml by hand
 * and open it through the store. The later ones make the settings folder impossible to create or
 * leave temporary files behind. Messages are compared closely, as they are what tells a player
 * where the trouble lies.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "resources/SettingsStore.hpp"
#include "support/FileText.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

// The order of members matters: the store is built from the folder and the diagnostics, so both
// must come before it.
struct SettingsFile : ::testing::Test {
    test::TempFolder folder;
    CollectingDiagnostics d;
    FileSettingsStore store{folder.Path(), d};
    fs::path file = folder / "Maker.toml";

    void Hold(const std::string& text) { ASSERT_EQ(WriteFileAtomically(file, text), ""); }
};

// A number in the file that no 32-bit setting can hold is damaged like a text
// that is not a number: 0 and a warning, and never undefined behaviour.
TEST_F(SettingsFile, NumbersThatDoNotFitReadAsZeroWithAWarning) {
    // 4294967295 is 2^32 - 1, whose 32 bits read as -1, and one more no longer fits. A fraction is
    // accepted only when it is whole, so -300.0 passes and 1.5 does not.
    struct Case {
        const char* written;
        std::int32_t read;
        bool warned;
    } cases[] = {
        {"9.3e18", 0, true},
        {"1.5e300", 0, true},
        {"-1e300", 0, true},
        {"nan", 0, true},
        {"inf", 0, true},
        {"-inf", 0, true},
        {"1.5", 0, true},
        {"9223372036854775807", 0, true},
        {"-2147483649", 0, true},
        {"4294967296", 0, true},
        {"-300.0", -300, false},
        {"4294967295", -1, false},  // as the registry's unsigned values read
        {"-2147483648", INT32_MIN, false},
        {"true", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Clears the last case's warning, which would otherwise satisfy the check below.
        d.messages.clear();
        Hold(std::string("[game]\nVol1 = ") + c.written + "\n");
        // The default 7 is not among the expected values, so a 0 shows that a damaged number is
        // not treated as a missing one.
        EXPECT_EQ(store.Open("Maker")->ReadInteger("game", "Vol1", 7), c.read);
        EXPECT_EQ(d.Contains("game/Vol1 is not a whole number that fits in 32 bits"), c.warned)
            << (d.messages.empty() ? "" : d.messages[0]);
    }
}

TEST_F(SettingsFile, ANumberItCannotReadIsWrittenBackAsItWas) {
    Hold("[game]\nVol1 = 1.5e300\nVol2 = nan\nVol3 = 2.0\n");
    {
        // The inner scope ends the key, so its change is in the file before the text is read.
        auto key = store.Open("Maker");
        key->WriteInteger("game", "Vol4", -400);
    }
    // Numbers still, not texts; 2.0 is not rewritten as 2.
    const std::string text = ReadText(file);
    // Only the start of 1.5e300 is compared, as the exponent may be spelled in another way.
    for (const char* kept : {"Vol1 = 1.5", "Vol2 = nan", "Vol3 = 2.0", "Vol4 = -400"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
    EXPECT_EQ(text.find('"'), std::string::npos) << text;
}

TEST_F(SettingsFile, EveryDamagedFileIsKept) {
    for (const char* damaged : {"[game\n", "Vol1 = = 1\n", "[[x]\n"}) {
        Hold(damaged);
        // When the whole file is unreadable the caller's default applies, unlike a single bad
        // number, which reads as 0.
        EXPECT_EQ(store.Open("Maker")->ReadInteger("game", "Vol1", 5), 5);
    }
    // Each damaged file gets the next free name, so a later one does not overwrite an earlier one.
    EXPECT_EQ(ReadText(folder / "Maker.toml.damaged"), "[game\n");
    EXPECT_EQ(ReadText(folder / "Maker.toml.damaged.1"), "Vol1 = = 1\n");
    EXPECT_EQ(ReadText(folder / "Maker.toml.damaged.2"), "[[x]\n");
    ASSERT_EQ(d.messages.size(), 3u);
    EXPECT_NE(d.messages[1].find("moved to " + (folder / "Maker.toml.damaged.1").string()),
              std::string::npos)
        << d.messages[1];
}

TEST(SettingsFolder, OneThatCannotBeMadeIsNamedOnce) {
    test::TempFolder folder;
    // A plain file stands where the parent folder would have to be, so nothing can be created
    // below it.
    ASSERT_EQ(WriteFileAtomically(folder / "config", std::string_view("x")), "");
    CollectingDiagnostics d;
    const fs::path settings = folder / "config" / "varnok";
    FileSettingsStore store(settings, d);
    // Two keys are opened and written, yet the failure is reported once.
    for (int value : {1, 2}) {
        auto key = store.Open("Software\\Maker");
        key->WriteInteger("game", "Vol1", value);
    }
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0], "cannot create the settings folder " + settings.string() + " (at " +
                                 (folder / "config").string() + "): it is not a folder");
}

TEST(SettingsFolder, AnUnwritableOneIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempFolder folder;
    fs::create_directory(folder / "config");
    // The folder can be listed and entered, but nothing can be created in it.
    fs::permissions(folder / "config", fs::perms::owner_read | fs::perms::owner_exec);
    CollectingDiagnostics d;
    FileSettingsStore store(folder / "config" / "varnok", d);
    store.Open("Software\\Maker")->WriteInteger("game", "Vol1", 1);
    // Write access comes back before the checks, because a failing ASSERT would leave the test and
    // skip it.
    fs::permissions(folder / "config", fs::perms::owner_all);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0], "cannot create the settings folder " +
                                 (folder / "config" / "varnok").string() + ": Permission denied");
}

TEST(SettingsFolder, TemporaryFilesOfKilledWritersAreRemoved) {
    test::TempFolder folder;
    // A child that exits at once supplies the id of a process that has ended. It is waited for,
    // since an ended child that was not collected would still count as existing.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string killed = ".Maker.toml.tmp" + std::to_string(ended) + "-1";
    const std::string live = ".Maker.toml.tmp" + std::to_string(::getpid()) + "-2";
    // Its writer has ended as well, but it is not the temporary of a .toml file, so the store must
    // leave it alone.
    const std::string other = ".notes.txt.tmp" + std::to_string(ended) + "-3";
    for (const auto& name : {killed, live, other})
        ASSERT_EQ(WriteFileAtomically(folder / "Software" / name, std::string_view("x")), "");
    CollectingDiagnostics d;
    FileSettingsStore(folder.Path(), d).RemoveStaleTemporaries();
    EXPECT_FALSE(fs::exists(folder / "Software" / killed));
    EXPECT_TRUE(fs::exists(folder / "Software" / live));
    EXPECT_TRUE(fs::exists(folder / "Software" / other));
}

}  // namespace
}  // namespace varnok
