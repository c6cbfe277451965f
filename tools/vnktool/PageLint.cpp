/*
 * Plays a script's lines in order on a simulated page and reports text that leaves the character
 * grid. LintScriptPages feeds every line to one PageSimulation, whose Line method picks the
 * handling by the first byte: block marks save or restore the page, commands switch the mode or
 * the window, and story text goes through Text to Place. Place moves the cursor and reports
 * overruns. The page, the window state and the mode carry over from line to line, so the result
 * depends on feeding the lines in script order.
 */
#include "vnktool/PageLint.hpp"

#include <optional>
#include <vector>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "script/format/CommandKeywords.hpp"
#include "text/format/Kinsoku.hpp"
#include "text/format/PageCursor.hpp"
#include "vnktool/ScriptLint.hpp"

namespace varnok::vnktool {

namespace {

constexpr std::uint32_t kPageEndWait = 0x81A5;   // ▼
constexpr std::uint32_t kPageClear = 0x81A4;     // ▽
constexpr std::uint32_t kKeepPageWait = 0x81AC;  // 〓
constexpr std::uint32_t kSlotMark = 0x8190;      // ＄

// Command numbers of the keyword list that change the page or the window.
enum Command : int {
    kSelect = 5,
    kClickMap = 6,
    kMode = 16,
    kWindowClose = 20,
    kMap = 37,
    kOvr = 44,
    kTextWindowSet = 51,
};

// Reads past the end give 0, which is neither a digit nor a slot byte, so callers may look ahead
// without checking the length first.
std::uint8_t At(std::string_view line, std::size_t position) {
    return position < line.size() ? static_cast<std::uint8_t>(line[position]) : 0;
}

// The result is both the bytes to step over and the columns taken. Outside 0x20 to 0x7E a byte
// pairs with the one after it; as the last byte of the line it counts as 1, so a step never passes
// the end.
int CharacterWidth(std::string_view line, std::size_t position) {
    const std::uint8_t b = At(line, position);
    if (b >= 0x20 && b <= 0x7E) return 1;
    return position + 1 < line.size() ? 2 : 1;
}

// Joins the two bytes with the first one high, to match the constants above: 0x81 followed by 0xA5
// gives 0x81A5.
std::uint32_t CodeAt(std::string_view line, std::size_t position) {
    if (CharacterWidth(line, position) == 1) return At(line, position);
    return static_cast<std::uint32_t>(At(line, position)) * 256 + At(line, position + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           sjis::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Holds what a page clear resets and what a block's cases are rewound to. As rowsReported is part
// of it, a page that overruns is reported once, and the next cleared page can be reported again.
struct Page {
    PageCursor cursor;
    bool wide = false;
    bool rowsReported = false;
};

class PageSimulation {
  public:
    PageSimulation(const std::string& name, const GameConfig& config, LintFindings& findings)
        : name_(name), config_(config), findings_(findings) {}

    void Line(std::size_t index, std::string_view line) {
        index_ = index;
        if (line.empty()) {
            // An empty line uses up a row but reports nothing itself; an overrun shows only when a
            // later character is placed.
            page_.cursor.row += 1;
            return;
        }
        switch (line[0]) {
            case '!':
            case ':':
            case ';':
            case '=':
                return;
            case '}':
                // Forgetting the saved page lets the next block save its own. The text after the
                // block goes on from the page its last case left.
                branchStart_.reset();
                afterChoice_ = false;
                return;
            case '{':
                // Every case of a block starts from the page its block was
                // entered with; a choice's branches from the cleared page.
                if (!branchStart_) {
                    // Must come before the copy on the next line, so that every branch of the
                    // choice starts from the cleared page. Later cases skip it, as branchStart_ is
                    // already set.
                    if (afterChoice_ && windowOpen_) ClearPage();
                    branchStart_ = page_;
                }
                page_ = *branchStart_;
                return;
            case '\\':
            case '~':
            case '+':
                ClearPage();
                return;
            case '@':
            case '*':
                Command(line);
                return;
            case '>':
                // With the text window the name takes no room on the simulated page and only opens
                // a closed window. In full-screen mode it is typed with the text, from the byte
                // after the ">".
                if (!FullScreen()) {
                    if (!windowOpen_) OpenWithClearPage();
                    return;
                }
                Text(line, 1, true);
                return;
            default:
                Text(line, 0, false);
        }
    }

  private:
    bool FullScreen() const { return fullScreen_; }
    const GameConfig::TextLayout& Layout() const {
        return config_.textLayouts[fullScreen_ ? 1 : 0];
    }

    void ClearPage() { page_ = Page{}; }
    void OpenWithClearPage() {
        ClearPage();
        windowOpen_ = true;
    }

    void Command(std::string_view line) {
        const int number = MatchCommandKeyword(line.substr(1));
        const std::string_view args = CommandArguments(line, number);
        switch (number) {
            case kMode:
                // Only a real change of mode clears the page; setting the mode already in force
                // keeps the cursor where it is.
                if ((LeadingInteger(args) != 0) != fullScreen_) {
                    fullScreen_ = !fullScreen_;
                    ClearPage();
                }
                break;
            case kWindowClose:
                if (!fullScreen_) windowOpen_ = false;
                break;
            // Closes the window in either mode, unlike kWindowClose, which does nothing in
            // full-screen mode. The next placed character opens it again with a cleared page.
            case kOvr:
            case kMap:
                windowOpen_ = false;
                break;
            case kTextWindowSet:
                ClearPage();
                windowOpen_ = LeadingInteger(args) != 0;
                break;
            case kSelect:
            case kClickMap:
                afterChoice_ = true;
                break;
            default:
                break;
        }
    }

    // How the loop is left matters: running to the end or breaking out ends the row, while a
    // return keeps the cursor as it is, so that the next line continues from there.
    void Text(std::string_view line, std::size_t position, bool inlineName) {
        while (position < line.size()) {
            const std::uint8_t b = At(line, position);
            if (b == '%') {
                // "%N" pauses; "%" and "%0" pause the default and the "0"
                // is typed afterwards.
                std::size_t end = position + 1;
                bool nonZero = false;
                for (; At(line, end) >= '0' && At(line, end) <= '9'; ++end)
                    nonZero = nonZero || At(line, end) != '0';
                // "%30a" has a non-zero digit, so all three bytes are skipped and "a" comes next.
                // For "%00" only the "%" is skipped and both zeros are typed.
                position = nonZero ? end : position + 1;
                continue;
            }
            if (b == '[') {
                const std::size_t close = line.find(']', position + 1);
                const std::string_view tag = line.substr(position + 1);
                // Only the first character after the bracket is compared, so whatever follows the
                // "1" or "2" in the tag makes no difference.
                if (StartsWithIgnoringCase(tag, "1")) page_.wide = false;
                if (StartsWithIgnoringCase(tag, "2")) page_.wide = true;
                // A tag left open ends its line; the next follows at once.
                if (close == std::string_view::npos) return;
                position = close + 1;
                continue;
            }
            if (b == '<') {
                const std::size_t close = line.find('>', position + 1);
                // The rest of the line is dropped but the row still ends, unlike an open "[" tag.
                if (close == std::string_view::npos) break;
                position = close + 1;
                continue;
            }
            const std::uint32_t code = CodeAt(line, position);
            if (code == kPageEndWait || code == kPageClear) {
                ClearPage();
                return;
            }
            if (code == kKeepPageWait) {
                // At the start of a line the mark leaves the whole line without a row of its own;
                // further in, it is stepped over and the text goes on.
                if (position == 0) return;
                position += 2;
                continue;
            }
            // The mark followed by a full-width digit, 0x824F to 0x8258 in Shift-JIS, is a slot of
            // four bytes. The mark followed by anything else is typed as an ordinary character.
            if (code == kSlotMark && At(line, position + 2) == 0x82 &&
                At(line, position + 3) >= 0x4F && At(line, position + 3) <= 0x58) {
                position += 4;  // a string slot: its text is not known here
                continue;
            }
            const int width = CharacterWidth(line, position);
            Place(code, width, inlineName);
            position += static_cast<std::size_t>(width);
        }
        page_.cursor.column = 0;
        page_.cursor.row += 1;
    }

    void Place(std::uint32_t code, int width, bool inlineName) {
        // Opening clears the page, so it has to happen before the cursor is used.
        if (!windowOpen_) OpenWithClearPage();
        const GameConfig::TextLayout& layout = Layout();
        const PlacedCharacter placed =
            PlaceCharacter(page_.cursor, code, !fullScreen_, layout.columns, inlineName);
        // A dropped character takes no column and can cause no report.
        if (placed.dropped) return;
        // Rows count from 0: with 4 rows, row 3 is the last that fits and row 4 is reported.
        if (page_.cursor.row >= layout.rows && !page_.rowsReported) {
            page_.rowsReported = true;
            Report(fullScreen_ ? "the page runs past the last row of the full-screen text (" +
                                     std::to_string(layout.rows) + " rows, MOJI_MAX2_Y)"
                               : "the page runs past the last row of the text window (" +
                                     std::to_string(layout.rows - 1) +
                                     " text rows below the name, MOJI_MAX_Y " +
                                     std::to_string(layout.rows) + ")");
        }
        // Characters that may not begin a line may hang one full-width
        // character past the limit; nothing else may.
        const int allowed = layout.columns + (IsKinsoku(code) ? 2 : 0);
        // With 40 columns and the cursor at 40, a two-column character ends at 42: one that may
        // not begin a line passes, another is reported. Further overruns in the same script line
        // stay silent.
        if (page_.cursor.column + width > allowed && reportedColumnsAt_ != index_) {
            reportedColumnsAt_ = index_;
            Report("text runs past the column limit of the " +
                   std::string(fullScreen_ ? "full-screen text (MOJI_MAX2_X "
                                           : "text window (MOJI_MAX_X ") +
                   std::to_string(layout.columns) + ")");
        }
        // While wide is set, every character advances 3 columns, whether its own width is 1 or 2.
        page_.cursor.column += page_.wide ? 3 : width;
    }

    void Report(std::string message) {
        findings_.push_back({name_, static_cast<int>(index_ + 1), std::move(message)});
    }

    const std::string& name_;
    const GameConfig& config_;
    LintFindings& findings_;
    Page page_;
    // Set from the first "{" of a block until its "}". It covers the Page only; the mode and the
    // window state are not rewound between cases.
    std::optional<Page> branchStart_;
    bool afterChoice_ = false;
    bool fullScreen_ = false;
    bool windowOpen_ = false;
    std::size_t index_ = 0;
    // Empty until the first report, so that line index 0 is not taken for one already reported.
    std::optional<std::size_t> reportedColumnsAt_;
};

}  // namespace

void LintScriptPages(const std::string& scriptName, std::string_view text, const GameConfig& config,
                     LintFindings& findings) {
    PageSimulation simulation(scriptName, config, findings);
    const std::vector<std::string_view> lines = ScriptLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        simulation.Line(i, lines[i]);
}

}  // namespace varnok::vnktool
