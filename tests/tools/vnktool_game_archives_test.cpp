// The archive lookups of `vnktool lint` and of the engine: every name a
// script gives is looked up in the game's archives, so they are answered from
// the index's map of names rather than a search through every entry, and
// must answer as that search does.
#include <string>
#include <vector>

#include "core/ShiftJis.hpp"
#include "resources/format/ArchiveFamilies.hpp"
#include "resources/format/ArchiveIndex.hpp"
#include "tools/VnktoolTestSupport.hpp"
#include "vnktool/GameArchives.hpp"

namespace varnok::testing {
namespace {

class GameArchivesTest : public VnktoolTest {
  protected:
    void WriteArchive(const std::string& fileName, const std::vector<std::string>& names) const {
        std::vector<ArchiveInput> entries;
        for (std::size_t i = 0; i < names.size(); ++i)
            entries.push_back({names[i], Bytes{static_cast<std::uint8_t>(i)}});
        std::string error;
        const auto archive = BuildArchive(IndexLayout::Media, 16, entries, &error);
        ASSERT_TRUE(archive) << error;
        Write("game/" + fileName, *archive);
    }
};

// The plain search: the first archive of the family's order, and in it the
// first entry, whose name equals the name without regard to case.
const ArchiveEntry* PlainSearch(const vnktool::GameArchives& archives, std::string_view name) {
    const std::string wanted = sjis::UpperCase(name);
    for (ArchiveId id : SearchOrder(ArchiveFamily::Pictures))
        for (const ArchiveEntry& entry : archives.IndexOf(id).entries)
            if (sjis::EqualsIgnoreCase(entry.name, wanted)) return &entry;
    return nullptr;
}

TEST_F(GameArchivesTest, FindsTheEntryThePlainSearchFinds) {
    // vk_gjp.vnk is searched before vk_gra.vnk. 0x82 0x61 and 0x82 0x41 are
    // two double-byte characters whose second bytes differ only in ASCII
    // case; a name ending in 0x82 holds half a character.
    WriteArchive("vk_gjp.vnk", {"A_SAME", "b_lower", "\x82\x61", "dup", "DUP", "X\x82"});
    WriteArchive("vk_gra.vnk", {"a_same", "ONLY_GRA", "\x82\x41", "only_gra"});
    vnktool::LintFindings findings;
    const vnktool::GameArchives archives(At("game"), findings);
    ASSERT_TRUE(findings.empty());

    for (const std::string name :
         {"a_same", "A_SAME", "B_LOWER", "b_lower", "\x82\x61", "\x82\x41", "Dup", "x\x82", "X\x82",
          "only_gra", "ONLY_GRA", "missing", "", "A_SAM", "A_SAMEE"}) {
        SCOPED_TRACE(name);
        const ArchiveEntry* expected = PlainSearch(archives, name);
        const auto found = archives.Find(ArchiveFamily::Pictures, name);
        ASSERT_EQ(found.has_value(), expected != nullptr);
        if (expected) EXPECT_EQ(found->entry, expected);
        EXPECT_EQ(archives.Holds(ArchiveFamily::Pictures, name), expected != nullptr);
    }
}

TEST_F(GameArchivesTest, LooksUpEveryEntryOfALargeArchiveInOnePass) {
    // As many entries as a game's voice archive may hold, each looked up as
    // its script would: a search through every entry for each name would
    // take billions of comparisons here.
    constexpr std::size_t kEntries = 100000;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kEntries; ++i)
        names.push_back("V" + std::to_string(i));
    WriteArchive("vk_ogg1.vnk", names);
    vnktool::LintFindings findings;
    const vnktool::GameArchives archives(At("game"), findings);
    const auto& entries = archives.IndexOf(ArchiveId::OggVoices1).entries;
    ASSERT_EQ(entries.size(), kEntries);

    std::size_t misplaced = 0;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const auto found = archives.Find(ArchiveFamily::Voices, "v" + std::to_string(i));
        if (!found || found->entry != &entries[i]) ++misplaced;
        if (archives.Holds(ArchiveFamily::Voices, "W" + std::to_string(i))) ++misplaced;
    }
    EXPECT_EQ(misplaced, 0u);
}

}  // namespace
}  // namespace varnok::testing
