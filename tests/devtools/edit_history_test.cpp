/*
 * Checks how a saved source carries its own history: a line describing the edit, a marked block of
 * such lines at the end of the source, numbered backups beside it and one log for the folder. The
 * line functions take and return text and touch no files, while the save tests work in a temporary
 * folder. A save that cannot move the backups on leaves the source as it was, one that cannot
 * write the source leaves the log alone, and a failed log write does not undo a saved source.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Files.hpp"
#include "devtools/EditHistory.hpp"
#include "support/FileText.hpp"
#include "support/TempFolder.hpp"

namespace varnok {
namespace {

namespace eh = edit_history;

// The fallback text makes a comparison with an absent file fail readably, where an empty string
// could pass for an empty file.
std::string ReadText(const std::filesystem::path& file) {
    return test::ReadText(file, "(missing)");
}

TEST(EditHistory, TheLineCarriesTimeUserLineTagsAndNote) {
    const eh::SaveTime time{2026, 1, 2, 3, 4, 5};
    // Categories are bits, so several can be joined with |, and each set bit adds a bracketed tag
    // after the line number. With no bits and no note the line ends at the number, without a
    // trailing space.
    EXPECT_EQ(eh::HistoryLine(time, "dev", 12, kEditPicture | kEditText, "note"),
              ";2026/01/02 03:04:05 dev [\x8d\x73:12][\x8a\x47][\x95\xb6\x8f\xcd] note");
    EXPECT_EQ(eh::HistoryLine(time, "dev", 1, 0, ""), ";2026/01/02 03:04:05 dev [\x8d\x73:1]");
}

TEST(EditHistory, TypedLinesFallIntoCategories) {
    // Both @ and * start a command. Picture and branch commands have categories of their own,
    // other @ commands share one, and braces count as branches. An empty line gives 0, which
    // changes nothing when categories are joined with |.
    const struct {
        const char* line;
        std::uint32_t category;
    } cases[] = {{"!v1=2", kEditVariable},
                 {"@spr a", kEditPicture},
                 {"*gra x", kEditPicture},
                 {"@bg x", kEditPicture},
                 {"@if v1", kEditBranch},
                 {"@wait 3", kEditCommand},
                 {"; note", kEditOther},
                 {"{", kEditBranch},
                 {"}", kEditBranch},
                 {"hello", kEditText},
                 {"", 0u}};
    for (const auto& c : cases)
        EXPECT_EQ(eh::CategoryOfLine(c.line), c.category) << c.line;
}

TEST(EditHistory, TheBlockIsAddedAtTheEndAndThenReplacedKeepingTen) {
    std::vector<std::string> source = {"line1", "line2"};
    // The old entries must be read before the block is rewritten, as DialogLines puts the new line
    // above them. A source without a block has no entries, so this first save adds three lines:
    // start marker, entry, end marker.
    source = eh::WithHistoryBlock(source, eh::DialogLines(";first", eh::ExistingHistory(source)));
    EXPECT_EQ(source, (std::vector<std::string>{"line1", "line2", std::string(eh::kBlockStart),
                                                ";first", std::string(eh::kBlockEnd)}));
    // Twelve more saves: the block stays one, at the end, with the newest ten.
    source.insert(source.begin() + 1, "added");
    for (int i = 0; i < 12; ++i)
        source = eh::WithHistoryBlock(
            source, eh::DialogLines(";save" + std::to_string(i), eh::ExistingHistory(source)));
    // Three source lines, two markers and ten entries. Of the thirteen lines written, save11 to
    // save2 remain, while save1, save0 and first have dropped off the end.
    ASSERT_EQ(source.size(), 3u + 12u);
    EXPECT_EQ(source[1], "added");
    EXPECT_EQ(source[3], eh::kBlockStart);
    EXPECT_EQ(source[4], ";save11");
    EXPECT_EQ(source[13], ";save2");
    EXPECT_EQ(source.back(), eh::kBlockEnd);
}

TEST(EditHistory, AStrayEndMarkerAboveTheBlockIsKept) {
    const std::string end(eh::kBlockEnd);
    // An end marker with no start marker before it is ordinary text. Taking it for part of a block
    // would remove a line of the script.
    const auto saved = eh::WithHistoryBlock({end, "x"}, {";new"});
    EXPECT_EQ(saved.front(), end);
    EXPECT_EQ(eh::ExistingHistory(saved), (std::vector<std::string>{";new"}));
}

TEST(EditHistory, TheLogPrefixPadsTheNameToTwelve) {
    // "ab" gets ten spaces to reach twelve. A longer name, here sixteen characters, is kept whole
    // and pushes the colon to the right.
    EXPECT_EQ(eh::LogLine("ab", ";x"), "ab          : ;x");
    EXPECT_EQ(eh::LogLine("a_very_long_name", ";x"), "a_very_long_name: ;x");
}

TEST(EditHistory, FiveBackupsThenTheSixthSaveDropsTheOldest) {
    test::TempFolder folder;
    const auto source = folder.Path() / "ab.S";
    // WriteFileAtomically answers with an empty string on success and with the error text
    // otherwise, and SaveSource follows the same rule.
    ASSERT_EQ(WriteFileAtomically(source, std::string_view("v0\r\n")), "");
    // Six saves make seven versions, v0 to v6. The source holds v6 and the five backups hold v5 to
    // v1, which leaves no place for v0.
    for (int save = 1; save <= 6; ++save) {
        const std::string log = eh::LogLine("ab", ";save" + std::to_string(save));
        ASSERT_EQ(eh::SaveSource(source, {"v" + std::to_string(save)}, folder.Path(), log), "");
    }
    EXPECT_EQ(ReadText(source), "v6\r\n");
    // BK1 is the newest of the five previous versions; v0 is gone.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(ReadText(eh::BackupPath(source, n)), "v" + std::to_string(6 - n) + "\r\n") << n;
    EXPECT_EQ(eh::BackupPath(source, 3).filename(), "ab.BK3");
    const auto log = eh::SplitLines(ReadText(folder.Path() / "_EDITLOG.TXT"));
    // The log keeps a line for all six saves, newest first, although the backups go back only
    // five.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log.front(), "ab          : ;save6");
    EXPECT_EQ(log.back(), "ab          : ;save1");
}

TEST(EditHistory, AFailedWriteLeavesTheSourceAndSaysSo) {
    test::TempFolder folder;
    // A folder where the source should be cannot be written over.
    const auto source = folder.Path() / "ab.S";
    // The inner folder keeps the one at the source's path from being empty, so it cannot simply be
    // removed or replaced by a rename.
    std::filesystem::create_directories(source / "inside");
    const std::string error = eh::SaveSource(source, {"x"}, folder.Path(), "log");
    EXPECT_NE(error, "");
    EXPECT_TRUE(std::filesystem::is_directory(source / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "_EDITLOG.TXT"));
}

TEST(EditHistory, ABackupThatCannotBeMovedOnStopsTheSaveAndKeepsEveryVersion) {
    test::TempFolder folder;
    const auto source = folder.Path() / "ab.S";
    ASSERT_EQ(WriteFileAtomically(source, std::string_view("v0\r\n")), "");
    ASSERT_EQ(WriteFileAtomically(eh::BackupPath(source, 1), std::string_view("old1\r\n")), "");
    // Folders with something inside at BK2 to BK5: BK5 cannot be removed, so
    // none of them, nor BK1, can be renamed one number up.
    for (const int n : {2, 3, 4, 5})
        std::filesystem::create_directories(eh::BackupPath(source, n) / "inside");
    const std::string error = eh::SaveSource(source, {"v1"}, folder.Path(), "log");
    // The error names BK4 because the move starts at the highest number: BK4 onto BK5 is the first
    // rename to fail. Starting from BK1 would risk overwriting a version not yet moved.
    EXPECT_NE(error.find("ab.BK4: the backups were not moved on ("), std::string::npos) << error;
    EXPECT_NE(error.find("the source was not saved"), std::string::npos) << error;
    EXPECT_EQ(ReadText(source), "v0\r\n");
    EXPECT_EQ(ReadText(eh::BackupPath(source, 1)), "old1\r\n");
    // The text prepared for the save must not stay behind under its temporary name.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ab.S.new"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "_EDITLOG.TXT"));
}

TEST(EditHistory, AFailedLogWriteStillSavesTheSourceAndSaysSo) {
    test::TempFolder folder;
    const auto source = folder.Path() / "ab.S";
    ASSERT_EQ(WriteFileAtomically(source, std::string_view("v0\r\n")), "");
    // Refuses only the log and passes other files on to the real writer. A non-empty string means
    // failure, so "read-only" becomes the reason quoted in the result.
    const auto write = [&](const std::filesystem::path& path, std::string_view text) {
        if (path.filename() == eh::kLogFileName) return std::string("read-only");
        return WriteFileAtomically(path, text);
    };
    const eh::SaveResult result = eh::SaveSourceWith(source, {"v1"}, folder.Path(), "log", write);
    // A problem text alone does not mean the save failed: a caller has to look at sourceSaved to
    // know whether the script on disk is the new one.
    EXPECT_TRUE(result.sourceSaved);
    EXPECT_NE(result.problem.find("the edit log was not written: read-only"), std::string::npos);
    EXPECT_EQ(ReadText(source), "v1\r\n");
    EXPECT_EQ(ReadText(eh::BackupPath(source, 1)), "v0\r\n");
    // Nothing is left beside the source.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ab.S.new"));
}

}  // namespace
}  // namespace varnok
