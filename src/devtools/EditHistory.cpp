/*
 * Maintains the edit history of script sources and saves them with numbered backups and an edit
 * log. The functions for lines and history blocks work on text in memory, and the save functions
 * at the end touch the files. A save stages the new text, rotates the backups, copies the old
 * source to the first backup and renames the staged file into place. The log is written only after
 * that, so it never names an edit that failed to reach the source.
 */
#include "devtools/EditHistory.hpp"

#include <cstdio>
#include <system_error>

#include "core/Files.hpp"
#include "core/ShiftJis.hpp"

namespace varnok::edit_history {

namespace {

namespace fs = std::filesystem;

// HistoryLine takes tag i for bit 1 << i, so the order here must follow the category bits.
constexpr std::string_view kCategoryTags[] = {
    "[\x8a\x47]",                          // "[絵]"
    "[\x83\x52\x83\x7d\x83\x93\x83\x68]",  // "[コマンド]"
    "[\x95\xcf\x90\x94]",                  // "[変数]"
    "[\x95\xb6\x8f\xcd]",                  // "[文章]"
    "[\x95\xaa\x8a\xf2\x93\x99]",          // "[分岐等]"
    "[\x82\xbb\x82\xcc\x91\xbc]",          // "[その他]"
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// The last line gets its line end too, and SplitLines turns the result back into the same list.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::uint32_t CategoryOfLine(std::string_view line) {
    if (line.empty()) return 0;
    const std::string upper = sjis::UpperCase(line);
    // The view points into `upper`, which has to live as long as it.
    const std::string_view text = upper;
    switch (text.front()) {
        case '!':
            return kEditVariable;
        case '*':
        case '@': {
            const std::string_view word = text.substr(1);
            // Only the beginning of the word is compared, so whatever follows "SPR", "GR" or "BG"
            // makes no difference.
            if (StartsWith(word, "SPR") || StartsWith(word, "GR") || StartsWith(word, "BG"))
                return kEditPicture;
            if (StartsWith(word, "IF")) return kEditBranch;
            return kEditCommand;
        }
        case ';':
            return kEditOther;
        case '{':
        case '}':
            return kEditBranch;
        default:
            return kEditText;
    }
}

std::string HistoryLine(const SaveTime& time, std::string_view user, int editedLine,
                        std::uint32_t categories, std::string_view note) {
    char head[64];
    std::snprintf(head, sizeof head, ";%04d/%02d/%02d %02d:%02d:%02d ", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    std::string line = head;
    line += user;
    line += " [\x8d\x73:" + std::to_string(editedLine) + "]";  // "[行:N]"
    // Several bits give several tags in a row: categories 5 has bits 0 and 2 set and adds the
    // first and third tags.
    for (int i = 0; i < 6; ++i)
        if (categories & (1u << i)) line += kCategoryTags[i];
    if (!note.empty()) {
        line += ' ';
        line += note;
    }
    return line;
}

// Markers must match the whole line. Reading stops at the first end marker, and a block that lacks
// one runs to the last line.
std::vector<std::string> ExistingHistory(const std::vector<std::string>& lines) {
    std::vector<std::string> history;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line == kBlockStart) {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (line == kBlockEnd) break;
        history.push_back(line);
    }
    return history;
}

std::vector<std::string> DialogLines(std::string_view newLine,
                                     const std::vector<std::string>& existing) {
    std::vector<std::string> lines{std::string(newLine)};
    for (const std::string& line : existing) {
        // The limit includes the new line, so when the list is full it is the entries at the end
        // that drop out.
        if (lines.size() >= kMaxHistoryLines) break;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> WithHistoryBlock(std::vector<std::string> lines,
                                          const std::vector<std::string>& history) {
    // The size stands for "not found".
    std::size_t first = lines.size(), last = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == kBlockStart && first == lines.size()) first = i;
        // An end marker above the first start belongs to no block.
        if (lines[i] == kBlockEnd && first < lines.size()) last = i;
    }
    if (first < lines.size() && last < lines.size() && first <= last)
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                    lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    lines.emplace_back(kBlockStart);
    for (std::size_t i = 0; i < history.size() && i < kMaxHistoryLines; ++i)
        lines.push_back(history[i]);
    lines.emplace_back(kBlockEnd);
    return lines;
}

std::string LogLine(std::string_view scriptName, std::string_view historyLine) {
    std::string line(scriptName);
    // Pads short names so that the history lines align: "MAIN" gets 8 spaces. Longer names are not
    // cut.
    if (line.size() < 12) line.append(12 - line.size(), ' ');
    return line + ": " + std::string(historyLine);
}

fs::path BackupPath(const fs::path& source, int n) {
    fs::path backup = source;
    // The number replaces the extension, so "MAIN.S" with n = 2 becomes "MAIN.BK2".
    backup.replace_extension(".BK" + std::to_string(n));
    return backup;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // Skips the line feed, so a line end at the very end of the text adds no empty line:
        // "A\r\nB\r\n" gives two lines.
        start = end + 1;
    }
    return lines;
}

namespace {

// Moves ".BK1" to ".BK4" one number up, dropping ".BK5". A backup that cannot
// be moved stops the rotation there, so that the copy of the source made next
// never lands on a backup still holding an earlier version.
std::string RotateBackups(const fs::path& source) {
    std::error_code error;
    fs::remove(BackupPath(source, kBackups), error);
    // Goes from the highest number down so that each target has been vacated before it is needed:
    // 2 moves to 3 before 1 moves to 2. Going up would overwrite the next backup. Gaps in the
    // numbering are passed over.
    for (int n = kBackups - 1; n >= 1; --n) {
        const fs::path from = BackupPath(source, n);
        if (!fs::exists(from, error)) continue;
        fs::rename(from, BackupPath(source, n + 1), error);
        if (error)
            return from.string() + ": the backups were not moved on (" + error.message() +
                   "); the source was not saved";
    }
    return {};
}

}  // namespace

// `write` returns an empty string on success and the problem otherwise. Each failure before the
// final rename removes the staged file and leaves the source as it was, though backups already
// rotated stay at their new numbers.
SaveResult SaveSourceWith(const fs::path& source, const std::vector<std::string>& lines,
                          const fs::path& logFolder, std::string_view logLine,
                          const WriteFile& write) {
    SaveResult result;
    const auto failed = [&result](std::string problem) {
        result.problem = std::move(problem);
        return result;
    };
    std::error_code error;
    // The new version goes beside the source before anything is moved, so
    // that a disk that is full or read-only leaves every file as it was.
    fs::path staged = source;
    staged += ".new";
    if (std::string problem = write(staged, JoinLines(lines)); !problem.empty()) {
        fs::remove(staged, error);
        return failed(source.string() + ": not saved: " + problem);
    }
    if (std::string problem = RotateBackups(source); !problem.empty()) {
        fs::remove(staged, error);
        return failed(std::move(problem));
    }
    // The source is copied rather than moved, so that it stays in place
    // until the new version replaces it in one step.
    if (fs::exists(source, error)) {
        fs::copy_file(source, BackupPath(source, 1), fs::copy_options::overwrite_existing, error);
        if (error) {
            // The message is taken first because the remove below reuses `error`.
            const std::string why = error.message();
            fs::remove(staged, error);
            return failed(BackupPath(source, 1).string() + ": no backup made (" + why +
                          "); the source was not saved");
        }
    }
    // The staged file lies in the source's own folder, so this rename does not cross file systems.
    fs::rename(staged, source, error);
    if (error) {
        const std::string why = error.message();
        fs::remove(staged, error);
        return failed(source.string() + ": not saved: " + why);
    }
    // Set before the log is touched: if the log fails, the result carries a problem and still says
    // that the source was saved.
    result.sourceSaved = true;
    const fs::path log = logFolder / kLogFileName;
    std::vector<std::string> logLines;
    // A log that cannot be read counts as empty, and the new line then starts it.
    if (const auto bytes = ReadWholeFile(log))
        logLines = SplitLines({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    // The newest entry goes on top, which is why the whole log is rewritten instead of appended
    // to.
    logLines.insert(logLines.begin(), std::string(logLine));
    if (std::string problem = write(log, JoinLines(logLines)); !problem.empty())
        return failed(log.string() + ": the edit log was not written: " + problem);
    return result;
}

std::string SaveSource(const fs::path& source, const std::vector<std::string>& lines,
                       const fs::path& logFolder, std::string_view logLine) {
    const auto write = [](const fs::path& path, std::string_view text) {
        return WriteFileAtomically(path, text);
    };
    // Only the text is passed on, so a non-empty result can also mean that the source was saved
    // and just the log failed.
    return SaveSourceWith(source, lines, logFolder, logLine, write).problem;
}

}  // namespace varnok::edit_history
