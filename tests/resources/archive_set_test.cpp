/*
 * Checks which archive answers when several hold the same name, and what happens when one is
 * damaged or disappears. Each test writes small archives into temporary folders, opens them
 * through an ArchiveSet and looks names up by family. Every entry holds one byte that tells its
 * archive apart from the others with that name, so the byte read back shows which one won.
 */
#include <gtest/gtest.h>

#include "core/Diagnostics.hpp"
#include "core/Files.hpp"
#include "resources/ArchiveSet.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "resources/format/GameConfig.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

void WriteArchive(const std::filesystem::path& file, IndexLayout layout,
                  std::vector<ArchiveInput> entries) {
    // A failed ASSERT leaves only this helper, and the calling test goes on without the archive.
    std::string error;
    auto bytes = BuildArchive(layout, 16, entries, &error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_EQ(WriteFileAtomically(file, *bytes), "");
}

// Gives 0 for a name not found, a failed read and an empty entry alike, so the archives here hold
// only bytes other than 0.
std::uint8_t FirstByte(const ArchiveSet& set, ArchiveFamily family, const char* name) {
    auto location = set.Find(family, name);
    if (!location) return 0;
    auto bytes = set.Read(*location);
    return bytes && !bytes->empty() ? (*bytes)[0] : 0;
}

// Each test gets its own folders and an empty set, so no archive carries over from one test to the
// next.
struct ArchiveSetTest : ::testing::Test {
    test::TempFolder game, cd;
    CollectingDiagnostics d;
    ArchiveSet set;
    GameConfig config;
};

TEST_F(ArchiveSetTest, FamiliesSearchTheirArchivesInOrder) {
    WriteArchive(game / "vk_data.vnk", IndexLayout::Script, {{"main", {1}}, {"other", {1}}});
    WriteArchive(game / "vk_data2.vnk", IndexLayout::Script, {{"MAIN", {2}}});
    WriteArchive(game / "vk_gjp.vnk", IndexLayout::Media, {{"bg01", {3}}});
    WriteArchive(game / "vk_gra.vnk", IndexLayout::Media, {{"bg01", {4}}, {"ch01", {4}}});
    WriteArchive(game / "VK_GRA3.VNK", IndexLayout::Media, {{"ch01", {5}}});  // upper-case file
    WriteArchive(game / "vk_ogg1.vnk", IndexLayout::Media, {{"v001", {6}}});
    WriteArchive(game / "vk_ogg3.vnk", IndexLayout::Media, {{"v001", {7}}});
    WriteArchive(game / "vk_wav2.vnk", IndexLayout::Media, {{"w001", {8}}});
    set.OpenScriptArchives(game.Path(), d);
    set.OpenMediaArchives(game.Path(), "NULL", config, d);

    // The script in vk_data2 hides the one in vk_data, and names match in any letter case.
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Scripts, "Main"), 2);
    // A name the later archive lacks is still found in the earlier one.
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Scripts, "other"), 1);
    // vk_gjp comes before vk_gra, and below vk_gra3 does too, though its file name is in upper
    // case.
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Pictures, "BG01"), 3);
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Pictures, "ch01"), 5);
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Voices, "v001"), 7);
    // The wav archive is searched for VoiceNames but not for Voices.
    EXPECT_FALSE(set.Find(ArchiveFamily::Voices, "w001"));
    EXPECT_TRUE(set.Find(ArchiveFamily::VoiceNames, "w001"));
    EXPECT_FALSE(set.Find(ArchiveFamily::Music, "main"));
    // Archives that do not exist, such as vk_gra2 here, are passed over without a warning.
    EXPECT_TRUE(d.messages.empty());
}

TEST_F(ArchiveSetTest, CdFolderIsUsedOnlyWithinTheConfiguredCount) {
    WriteArchive(game / "vk_data.vnk", IndexLayout::Script, {{"main", {1}}});
    WriteArchive(cd / "vk_gra.vnk", IndexLayout::Media, {{"bg", {1}}});
    WriteArchive(cd / "vk_gra2.vnk", IndexLayout::Media, {{"bg2", {2}}});
    WriteArchive(cd / "vk_bgm.vnk", IndexLayout::Media, {{"m01", {3}}});
    // One picture archive may come from the CD folder, so vk_gra is opened there and vk_gra2 is
    // not.
    config.cdPictures = 1;
    set.OpenMediaArchives(game.Path(), cd.Path().string() + "/", config, d);
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Pictures, "bg"), 1);
    EXPECT_FALSE(set.Find(ArchiveFamily::Pictures, "bg2"));
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Music, "m01"), 3);  // music always may come from CD
}

TEST_F(ArchiveSetTest, DamagedArchiveIsLeftOutWithOneWarningNamingIt) {
    WriteArchive(game / "vk_gra.vnk", IndexLayout::Media, {{"bg", {1}}});
    // Eight bytes hold the count and the width and leave no room for a record. The length is given
    // because the text contains zero bytes, where a plain conversion would stop.
    WriteFileAtomically(game / "vk_gra2.vnk", std::string_view("\xff\xff\xff\x7f\x10\0\0\0", 8));
    set.OpenMediaArchives(game.Path(), "NULL", config, d);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_NE(d.messages[0].find("vk_gra2.vnk"), std::string::npos);
    EXPECT_FALSE(set.Present(ArchiveId::Pictures2));
    // The intact archive of the same family still answers.
    EXPECT_EQ(FirstByte(set, ArchiveFamily::Pictures, "bg"), 1);
}

TEST_F(ArchiveSetTest, AnArchiveThatVanishesReadsAsNotFound) {
    WriteArchive(game / "vk_gjp.vnk", IndexLayout::Media, {{"bg", {1}}});
    set.OpenMediaArchives(game.Path(), "NULL", config, d);
    auto location = set.Find(ArchiveFamily::Pictures, "bg");
    ASSERT_TRUE(location);
    // The index was read at opening, so the location found above outlives the file. Read has to
    // notice the loss and return nothing.
    std::filesystem::remove(game / "vk_gjp.vnk");
    EXPECT_FALSE(set.Read(*location));
}

}  // namespace
}  // namespace varnok
