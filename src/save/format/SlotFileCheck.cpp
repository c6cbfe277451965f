/*
 * Looks through a parsed slot for state values the engine could not hold and returns them as a
 * list of field and reason. ValidateSlotFile hands one Checker to a helper for each group of
 * related values, and the Checker appends to the caller's list whatever fails. Checking goes on
 * after a problem, so one call reports several, and an empty list means that none was found.
 * Nothing in the slot is changed.
 */
#include "save/format/SlotFileCheck.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace varnok {

namespace {

constexpr std::int32_t kMaxScriptSize = 262144;
constexpr std::int32_t kMaxCallDepth = kSlotCallFrames;
// 2 is the one number from 0 to 9 that is refused as a screen mode.
constexpr std::array<std::int32_t, 9> kScreenModes = {0, 1, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<std::int32_t, 5> kWaitKinds = {0, 1, 2, 4, 5};

std::string Range(std::int32_t value, std::int64_t low, std::int64_t high) {
    return std::to_string(value) + " is outside " + std::to_string(low) + " to " +
           std::to_string(high);
}

class Checker {
  public:
    explicit Checker(std::vector<SlotProblem>& problems) : problems_(problems) {}

    // Both limits belong to the range. They are 64-bit so that limits worked out from other fields
    // fit without overflow.
    void InRange(std::string field, std::int32_t value, std::int64_t low, std::int64_t high,
                 std::string_view what = {}) {
        if (value >= low && value <= high) return;
        std::string reason = Range(value, low, high);
        if (!what.empty()) reason += " (" + std::string(what) + ")";
        problems_.push_back({std::move(field), std::move(reason)});
    }
    template <std::size_t N>
    void OneOf(std::string field, std::int32_t value, const std::array<std::int32_t, N>& known,
               std::string_view what) {
        if (std::find(known.begin(), known.end(), value) != known.end()) return;
        problems_.push_back(
            {std::move(field), std::to_string(value) + " is not " + std::string(what)});
    }
    void Add(std::string field, std::string reason) {
        problems_.push_back({std::move(field), std::move(reason)});
    }

  private:
    std::vector<SlotProblem>& problems_;
};

void CheckScriptPosition(Checker& check, const SlotState& s) {
    check.InRange("state.scriptSize", s.scriptSize, 0, kMaxScriptSize, "the script buffer");
    // Offsets are judged against the script when its size is sound, else
    // against the buffer, so that one bad size is reported once.
    const bool soundSize = s.scriptSize >= 0 && s.scriptSize <= kMaxScriptSize;
    // With a size of 5000, a line position of 5001 is reported. With a size of 300000, which has
    // just been reported itself, offsets up to 262144 pass.
    const std::int64_t size = soundSize ? s.scriptSize : kMaxScriptSize;
    check.InRange("state.linePosition", s.linePosition, 0, size, "the script size");
    check.InRange("state.resumePosition", s.resumePosition, 0, size, "the script size");
    // The line field has 2048 bytes with its NUL, so the position stops at 2047 even in a longer
    // script; a script of 100 bytes lowers the limit to 100.
    const std::int64_t lineLimit = std::min<std::int64_t>(size, kSlotLineSize - 1);
    check.InRange("state.positionInLine", s.positionInLine, 0, lineLimit,
                  "the script size and the line field");
}

void CheckCallStack(Checker& check, const SlotState& s) {
    check.InRange("state.callDepth", s.callDepth, 0, kMaxCallDepth);
    // Keeps the loop inside the nine stored positions when the depth is bad: 12 checks nine frames
    // and -1 checks none. Positions above the depth are not in use and are not judged.
    const int frames = std::clamp(s.callDepth, 0, kMaxCallDepth);
    // The slot stores a size for one script only, so return positions are held against the buffer
    // size instead.
    for (int i = 0; i < frames; ++i)
        check.InRange("state.returnPositions[" + std::to_string(i) + "]",
                      s.returnPositions[static_cast<std::size_t>(i)], 0, kMaxScriptSize,
                      "a script buffer");
}

void CheckBacklog(Checker& check, const SlotState& s) {
    // Lines 0 to 199 are kept; line 200 is the one being written once the
    // backlog is full. The write position stays inside the line being written
    // (inside the backlog, when the line itself is out of range).
    constexpr std::int64_t kLineBytes = kSlotBacklogLineBytes;
    check.InRange("state.backlogLine", s.backlogLine, 0, kSlotBacklogLines);
    if (s.backlogLine < 0 || s.backlogLine > kSlotBacklogLines) {
        check.InRange("state.backlogPosition", s.backlogPosition, 0,
                      (kSlotBacklogLines + 1) * kLineBytes - 1, "the backlog");
        return;
    }
    const std::int64_t start = s.backlogLine * kLineBytes;
    check.InRange("state.backlogPosition", s.backlogPosition, start, start + kLineBytes - 1,
                  "the backlog line being written");
}

}  // namespace

std::vector<SlotProblem> ValidateSlotFile(const SlotFile& slot, const SlotCheckOptions& options) {
    std::vector<SlotProblem> problems;
    Checker check(problems);
    const SlotState& s = slot.state;
    CheckCallStack(check, s);
    CheckScriptPosition(check, s);
    // The cursor may stand just past the last row or column: typing leaves it
    // there, and nothing is stored outside the page.
    check.InRange("state.row", s.row, 0, kSlotPageRows, "the page and the place after it");
    check.InRange("state.column", s.column, 0, kSlotPageColumns, "the page and the place after it");
    check.OneOf("state.screenMode", s.screenMode, kScreenModes, "a screen mode (0, 1, 3 to 9)");
    check.OneOf("state.waitKind", s.waitKind, kWaitKinds, "a wait kind (0, 1, 2, 4, 5)");
    CheckBacklog(check, s);
    // Only the lower end is tested; a count above the 50 stored records is accepted.
    if (s.pageHistoryCount < 0)
        check.Add("state.pageHistoryCount", std::to_string(s.pageHistoryCount) + " is below 0");
    // The function is tested before the call because calling an empty std::function throws.
    if (options.scriptExists && !options.scriptExists(slot.names.loadedScript.View()))
        check.Add("names.loadedScript",
                  "no script \"" + std::string(slot.names.loadedScript.View()) + "\" to load");
    return problems;
}

}  // namespace varnok
