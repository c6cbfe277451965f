#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// What changed since the script editor opened, one bit per kind.
enum EditCategory : std::uint32_t {
    kEditPicture = 1,
    kEditCommand = 2,
    kEditVariable = 4,
    kEditText = 8,
    kEditBranch = 16,
    kEditOther = 32,
};

// The edit history kept inside a script source, between two marker lines,
// and the edit log beside the sources. Texts are Shift-JIS.
namespace edit_history {

// ";◇◆編集履歴ここから◆◇" and ";◇◆編集履歴ここまで◆◇"
inline constexpr std::string_view kBlockStart =
    ";\x81\x9e\x81\x9f\x95\xd2\x8f\x57\x97\x9a\x97\xf0\x82\xb1\x82\xb1\x82\xa9\x82\xe7\x81\x9f"
    "\x81\x9e";
inline constexpr std::string_view kBlockEnd =
    ";\x81\x9e\x81\x9f\x95\xd2\x8f\x57\x97\x9a\x97\xf0\x82\xb1\x82\xb1\x82\xdc\x82\xc5\x81\x9f"
    "\x81\x9e";
inline constexpr std::string_view kLogFileName = "_EDITLOG.TXT";
inline constexpr std::size_t kMaxHistoryLines = 10;
inline constexpr int kBackups = 5;

struct SaveTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The category a typed line belongs to (upper-cased before the test); 0 for
// an empty line, which changes nothing.
std::uint32_t CategoryOfLine(std::string_view line);

// ";YYYY/MM/DD hh:mm:ss USER [行:N]" with the ticked categories' tags and,
// after a blank, the note.
std::string HistoryLine(const SaveTime& time, std::string_view user, int editedLine,
                        std::uint32_t categories, std::string_view note);

// The history lines of a source (between its markers), oldest order kept.
std::vector<std::string> ExistingHistory(const std::vector<std::string>& lines);

// The dialog's lines: the new line, then the existing ones, at most ten.
std::vector<std::string> DialogLines(std::string_view newLine,
                                     const std::vector<std::string>& existing);

// The source with its old block (first marker to last, inclusive) removed
// and a new one holding `history` appended at its end.
std::vector<std::string> WithHistoryBlock(std::vector<std::string> lines,
                                          const std::vector<std::string>& history);

// The edit log's line: the script's name padded to 12, ": ", the history line.
std::string LogLine(std::string_view scriptName, std::string_view historyLine);

// Writes a whole file in one piece; returns what failed, or an empty text.
using WriteFile = std::function<std::string(const std::filesystem::path&, std::string_view)>;

struct SaveResult {
    bool sourceSaved = false;
    std::string problem;  // what failed (UTF-8), empty when all was written
};

// Writes `lines` to `source` after rotating its backups (".BK1" newest to
// ".BK5"; a missing one is skipped) and copying the source to ".BK1", then
// puts the log line at the top of the edit log in `logFolder`. The new
// version is written beside the source first, so that a failed write leaves
// the source and its backups as they were.
SaveResult SaveSourceWith(const std::filesystem::path& source,
                          const std::vector<std::string>& lines,
                          const std::filesystem::path& logFolder, std::string_view logLine,
                          const WriteFile& write);
// The same with atomic file writes; returns an empty text, or what failed.
std::string SaveSource(const std::filesystem::path& source, const std::vector<std::string>& lines,
                       const std::filesystem::path& logFolder, std::string_view logLine);

// The bytes of a source file: every line ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The backup `n` (1 to 5) of a source: its extension "S" replaced by "BKn".
std::filesystem::path BackupPath(const std::filesystem::path& source, int n);

// Splits a source's bytes into lines (CR LF or LF).
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace edit_history
}  // namespace varnok
