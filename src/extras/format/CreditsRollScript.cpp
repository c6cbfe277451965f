/*
 * Translates the roll's script into a list of typed steps. Each line starting with "*" or "@" is
 * split into keyword and argument and turned into a step by KeywordStep; other lines become text,
 * grouped into blocks by the keyword lines between them. ParseCreditsRoll also adds up the longest
 * time the steps can take and stops reading at kRollLongestMs.
 */
#include "extras/format/CreditsRollScript.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/DataLines.hpp"
#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

constexpr std::size_t kLongestKeyword = 10;
constexpr int kScreenWidth = 800, kScreenHeight = 600;

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

struct KeywordLine {
    std::string keyword;     // upper-cased
    bool separated = false;  // a blank or tab follows the keyword
    std::string_view argument;
};

// The keyword after the marker, up to a tab, blank, carriage return or the
// end of the line; nullopt when it runs past ten characters.
std::optional<KeywordLine> SplitKeyword(std::string_view line) {
    KeywordLine parsed;
    // Starts behind the marker, so the line must not be empty. "*wait 30" gives the keyword WAIT
    // and the argument "30".
    std::size_t i = 1;
    for (; i < line.size() && !IsSeparator(line[i]); ++i) {
        if (parsed.keyword.size() == kLongestKeyword) return std::nullopt;
        const char c = line[i];
        parsed.keyword.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (i < line.size()) {
        // A carriage return ends the keyword too but does not count as a separator, so a keyword
        // that needs an argument is then refused.
        parsed.separated = line[i] == ' ' || line[i] == '\t';
        parsed.argument = line.substr(i + 1);
    }
    return parsed;
}

std::optional<RollStep> PictureStep(std::string_view argument) {
    const std::size_t comma = argument.find(',');
    RollPicture picture;
    // Without a comma the whole argument is the name and the mode keeps its default. A name of
    // blanks only gives no step.
    picture.name = std::string(TrimBlanks(argument.substr(0, comma)));
    if (picture.name.empty()) return std::nullopt;
    if (comma != std::string_view::npos) picture.mode = LeadingInteger(argument.substr(comma + 1));
    picture.fadeStep = RollPictureFadeStep(picture.mode);
    return picture;
}

std::optional<RollStep> WindowStep(std::string_view argument) {
    const std::vector<std::string_view> fields = SplitFields(argument);
    if (fields.size() < 4) return std::nullopt;
    int n[4];
    for (int k = 0; k < 4; ++k) {
        const auto value = LeadingNumber(fields[k]);
        if (!value) return std::nullopt;
        n[k] = *value;
    }
    // The rectangle sizes the roll's two work surfaces: it must hold a
    // picture and fit the screen.
    const std::int64_t width = std::int64_t{n[2]} - n[0], height = std::int64_t{n[3]} - n[1];
    if (width <= 0 || height <= 0 || width > kScreenWidth || height > kScreenHeight)
        return std::nullopt;
    return RollWindow{n[0], n[1], n[2], n[3]};
}

// Starts from the default alignment and not from the one in force, so each CENTER replaces the
// last completely. Of x and r the later letter wins, and y can be combined with either: "xy"
// centres both ways.
RollAlignment AlignmentStep(std::string_view argument) {
    RollAlignment alignment;
    for (const char c : argument) {
        if (c == 'x' || c == 'X') alignment.horizontal = RollAlignment::Horizontal::Centred;
        if (c == 'r' || c == 'R') alignment.horizontal = RollAlignment::Horizontal::Right;
        if (c == 'y' || c == 'Y') alignment.centreVertically = true;
    }
    return alignment;
}

std::optional<RollStep> KeywordStep(const KeywordLine& line) {
    const std::string& k = line.keyword;
    // These two take no argument and so are matched before the separator is required. Both give
    // the same step.
    if (k == "RESET" || k == "HOOK") return RollResetClock{};
    if (!line.separated) return std::nullopt;
    if (k == "CENTER") return AlignmentStep(line.argument);
    if (k == "GRA") return PictureStep(line.argument);
    if (k == "WIN") return WindowStep(line.argument);
    const auto number = LeadingNumber(line.argument);
    if (!number) return std::nullopt;
    if (k == "MUSIC") return RollMusic{*number};
    // A negative wait becomes 0, which keeps the running total in ParseCreditsRoll from going
    // backwards.
    if (k == "WAIT") return RollWait{std::max(0, *number)};
    if (k == "PUT")
        return RollPut{*number == 0   ? RollPut::Mode::Instant
                       : *number == 1 ? RollPut::Mode::FadeIn
                                      : RollPut::Mode::ShowOnly};
    if (k == "ERA") return RollErase{*number == 1};
    return std::nullopt;
}

}  // namespace

// The amount added to the level in each frame; 0 means the picture does not fade.
int RollPictureFadeStep(int mode) {
    if (mode == 1) return 16;
    if (mode == 2) return 8;
    return 0;
}

std::int64_t RollStepLongestMs(const RollStep& step) {
    constexpr std::int64_t kFrameMs = 30;
    // Frames needed to reach 255, rounded up, times the frame length. A step of 8 takes 262 / 8 =
    // 32 frames or 960 ms, a step of 16 takes 16 frames or 480 ms. The step must not be 0, so the
    // picture case tests it first.
    const auto fade = [](int step) { return (255 + step - 1) / step * kFrameMs; };
    if (const auto* wait = std::get_if<RollWait>(&step)) return std::int64_t{100} * wait->tenths;
    if (const auto* picture = std::get_if<RollPicture>(&step))
        return picture->fadeStep > 0 ? fade(picture->fadeStep) : 0;
    if (const auto* put = std::get_if<RollPut>(&step))
        return put->mode == RollPut::Mode::FadeIn ? fade(8) : 0;
    if (const auto* erase = std::get_if<RollErase>(&step)) return erase->fade ? fade(8) : 0;
    return 0;
}

std::vector<RollStep> ParseCreditsRoll(std::span<const std::uint8_t> script,
                                       RollScriptLimits* limits) {
    std::vector<RollStep> steps;
    RollScriptLimits left;
    std::int64_t elapsedMs = 0;
    bool afterKeyword = true;  // the first text line starts a block
    std::size_t blockLines = 0;
    const std::vector<std::string_view> lines = DataLines(script);
    std::size_t i = 0;
    for (; i < lines.size() && elapsedMs < kRollLongestMs; ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && (line[0] == '*' || line[0] == '@')) {
            // Set before the keyword is understood, so even an unknown or malformed one ends the
            // current text block.
            afterKeyword = true;
            const auto keyword = SplitKeyword(line);
            auto step = keyword ? KeywordStep(*keyword) : std::nullopt;
            if (!step) continue;
            if (auto* wait = std::get_if<RollWait>(&*step)) {
                // A wait is cut to the whole tenths still left: with 250 ms to go, a wait of 5
                // becomes 2. The total is then put straight to the limit, because the odd 50 ms
                // would otherwise let the loop read on.
                const std::int64_t leftTenths = (kRollLongestMs - elapsedMs) / 100;
                wait->tenths = static_cast<int>(std::min<std::int64_t>(wait->tenths, leftTenths));
                if (wait->tenths == leftTenths) elapsedMs = kRollLongestMs;
            }
            elapsedMs += RollStepLongestMs(*step);
            steps.push_back(std::move(*step));
            continue;
        }
        // Reached by empty lines as well, which count as text and take up a row in their block.
        if (afterKeyword) blockLines = 0;
        afterKeyword = false;
        // The count stays at the limit, so the rest of the block is dropped line by line until a
        // keyword starts a new one.
        if (blockLines == kRollMostBlockLines) {
            left.droppedLines += 1;
            continue;
        }
        blockLines += 1;
        if (line.size() > kRollLongestLine) left.cutLines += 1;
        steps.push_back(
            RollText{std::string(sjis::CutToFit(line, kRollLongestLine)), blockLines == 1});
    }
    // i stands at the first line not read, so this is 0 when the whole script fitted.
    left.linesPastTheHour = lines.size() - i;
    if (limits) *limits = left;
    return steps;
}

}  // namespace varnok
