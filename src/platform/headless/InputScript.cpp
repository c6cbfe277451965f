/*
 * Turns a text script into timed input events, one line at a time. Each line is split into words;
 * the first is parsed as the time, and the second picks the branch that checks the arguments and
 * fills in the event. Events are appended in script order and are not sorted by time here. The
 * first malformed line ends the parse, and events from the lines before it stay in `inputs`.
 */
#include "platform/headless/InputScript.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>

#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

// The whole word must be the number. from_chars stops at the first character that does not fit, so
// "12ms" yields 12 but leaves `end` short of the word's end and is refused, as are values out of
// range for T.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The words are views into `line`, so the script text must outlive them. Counting '\r' as a blank
// lets files with CRLF line ends parse like any other.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Trailing blanks leave `start` at the end of the line. Pushing an empty word there would
        // break callers that read a word's first character.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Adds the click as a press and a release at the same moment.
void AddClick(std::vector<TimedInput>& inputs, std::uint64_t at, MouseButton button, int x, int y) {
    // One event serves for both halves. The press is pushed first because events with equal times
    // are delivered in the order they were queued.
    InputEvent event;
    event.x = x;
    event.y = y;
    event.button = button;
    event.kind = InputEvent::Kind::MouseDown;
    inputs.push_back({at, event});
    event.kind = InputEvent::Kind::MouseUp;
    inputs.push_back({at, event});
}

// Characters a bare word cannot show.
std::optional<std::uint16_t> NamedCharacter(std::string_view word) {
    if (word == "space") return 32;
    if (word == "enter") return 13;
    if (word == "backspace") return 8;
    if (word == "escape") return 27;
    if (word == "tab") return 9;
    return std::nullopt;
}

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<TimedInput>& inputs, std::string& error) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // With `<=` a text ending in a newline gives one last empty line, which is skipped. After the
    // last line `start` is size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const auto words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        std::uint64_t at = 0;
        if (!ParseNumber(words[0], at)) return fail("the time must be a number of milliseconds");
        if (words.size() < 2) return fail("an event name must follow the time");
        const std::string_view name = words[1];
        const std::size_t argc = words.size() - 2;
        int a = 0, b = 0;
        // Demands exactly `count` arguments, then reads them into `a` and `b`, so surplus words
        // are an error too.
        auto needInts = [&](std::size_t count) {
            if (argc != count) return false;
            if (count >= 1 && !ParseNumber(words[2], a)) return false;
            if (count >= 2 && !ParseNumber(words[3], b)) return false;
            return true;
        };
        InputEvent event;
        if (name == "click" || name == "rclick" || name == "mclick") {
            if (!needInts(2)) return fail(std::string(name) + " needs X and Y");
            const MouseButton button = name == "click"    ? MouseButton::Left
                                       : name == "rclick" ? MouseButton::Right
                                                          : MouseButton::Middle;
            AddClick(inputs, at, button, a, b);
            continue;
        }
        if (name == "move") {
            if (!needInts(2)) return fail("move needs X and Y");
            event.kind = InputEvent::Kind::MouseMove;
            event.x = a;
            event.y = b;
        } else if (name == "wheel") {
            if (!needInts(1)) return fail("wheel needs N");
            event.kind = InputEvent::Kind::Wheel;
            event.wheelDelta = a;
        } else if (name == "key") {
            // The count is tested first because words[3] exists only when there are two arguments.
            if (argc != 2 || (words[3] != "down" && words[3] != "up"))
                return fail("key needs NAME and down or up");
            const auto key = KeyFromName(words[2]);
            if (!key) return fail("unknown key \"" + std::string(words[2]) + "\"");
            event.kind = words[3] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            event.key = *key;
        } else if (name == "char") {
            if (argc != 1) return fail("char needs one character");
            event.kind = InputEvent::Kind::Character;
            if (auto control = NamedCharacter(words[2])) {
                event.character = *control;
                inputs.push_back({at, event});
                continue;
            }
            const auto sjisText = sjis::FromUtf8(words[2]);
            // Two bytes may be one double-byte character or two single-byte ones, as in "ab"; only
            // a lead byte in front makes them one character.
            if (!sjisText || sjisText->empty() || sjisText->size() > 2 ||
                (sjisText->size() == 2 &&
                 !sjis::IsLeadByte(static_cast<std::uint8_t>((*sjisText)[0]))))
                return fail("char needs exactly one character the game can read");
            // The cast keeps bytes of 0x80 and above from being sign-extended. A pair is stored
            // with its first byte high: 0x82 0xA0 becomes 0x82A0.
            event.character = static_cast<std::uint8_t>((*sjisText)[0]);
            if (sjisText->size() == 2)
                event.character = static_cast<std::uint16_t>(
                    (event.character << 8) | static_cast<std::uint8_t>((*sjisText)[1]));
        } else if (name == "close") {
            if (argc != 0) return fail("close takes no arguments");
            event.kind = InputEvent::Kind::Close;
        } else {
            return fail("unknown event \"" + std::string(name) + "\"");
        }
        inputs.push_back({at, event});
    }
    return true;
}

}  // namespace varnok
