/*
 * Converts between an AnimationListing and its line-based text form. FormatAnimationList writes
 * the header lines and then one line per frame, putting sizes, offsets and frame numbers into
 * comments. ParseAnimationList cuts comments off, splits each line into words and checks every
 * value before storing it, stopping at the first error. KindName and KindOf mirror each other, so
 * a frame kind without a name survives the round trip as a number.
 */
#include "vnktool/AnimationList.hpp"

#include <charconv>
#include <limits>

namespace varnok::vnktool {

namespace {

std::string KindName(AnimationFrameKind kind) {
    switch (kind) {
        case AnimationFrameKind::Key:
            return "key";
        case AnimationFrameKind::Partial:
            return "partial";
        case AnimationFrameKind::CatchUp:
            return "catch-up";
    }
    // Reached for a value outside the three named kinds; KindOf reads the number back.
    return std::to_string(static_cast<unsigned>(kind));
}

// Parses into 64 bits and checks the range before narrowing, so 70000 is refused for a 16-bit type
// instead of being cut to 4464. The word must be a number to its last character. T has to fit into
// std::int64_t for the comparisons to hold.
template <typename T>
std::optional<T> Number(std::string_view word, T least, T most) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || value < least ||
        value > most)
        return std::nullopt;
    return static_cast<T>(value);
}

std::optional<AnimationFrameKind> KindOf(std::string_view word) {
    if (word == "key") return AnimationFrameKind::Key;
    if (word == "partial") return AnimationFrameKind::Partial;
    if (word == "catch-up") return AnimationFrameKind::CatchUp;
    if (const auto number = Number<std::uint16_t>(word, 0, 0xFFFF))
        return static_cast<AnimationFrameKind>(*number);
    return std::nullopt;
}

// The words are views into `line`, so they are valid only as long as the text behind it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        // Blanks at the end of the line leave `end` equal to `i`, which must not add an empty
        // word.
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

std::string Where(std::uint32_t size, std::uint32_t offset) {
    return std::to_string(size) + " bytes at " + std::to_string(offset);
}

}  // namespace

// File names are written as they are, without quoting. A blank, a tab or a "#" in one would make
// the line read back differently.
std::string FormatAnimationList(const AnimationListing& listing) {
    std::string text = "# animation entry " + listing.source + ", " +
                       std::to_string(listing.entryBytes) + " bytes, " +
                       std::to_string(listing.frames.size()) + " frames\n";
    text += "# frame: kind (key, partial, catch-up), x, y, picture; comments are not read back\n";
    text += "period " + std::to_string(listing.periodMs) + "\n";
    if (listing.width) text += "width " + std::to_string(*listing.width) + "\n";
    if (listing.height) text += "height " + std::to_string(*listing.height) + "\n";
    if (listing.sound)
        text += "sound " + listing.sound->file + "  # " +
                Where(listing.sound->size, listing.sound->offset) + "\n";
    for (std::size_t i = 0; i < listing.frames.size(); ++i) {
        const AnimationListing::Frame& frame = listing.frames[i];
        // A line comes out as, for example, "frame key 0 0 frame000.png  # 0: 5120 bytes at 64".
        // The "-" for a missing picture keeps the word count at five, which the parser insists on.
        text += "frame " + KindName(frame.kind) + " " + std::to_string(frame.x) + " " +
                std::to_string(frame.y) + " " + (frame.file.empty() ? "-" : frame.file) + "  # " +
                std::to_string(i) + ": " +
                (frame.size ? Where(frame.size, frame.offset) : "no data") + "\n";
    }
    return text;
}

std::optional<AnimationListing> ParseAnimationList(std::string_view text, std::string* error) {
    AnimationListing listing;
    bool havePeriod = false;
    std::size_t lineNumber = 0;
    // Returns nullopt for the caller to pass on; `error` may be null. A line number of 0 leaves
    // out the "line N: " prefix.
    const auto fail = [&](std::string message) {
        if (error)
            *error = lineNumber ? "line " + std::to_string(lineNumber) + ": " + message : message;
        return std::nullopt;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline still counts; `start` then passes the end of the text and
        // the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Without a "#", find gives npos and substr keeps the whole line. The cut is made
        // anywhere, even inside a word: "a#b.png" becomes "a".
        line = line.substr(0, line.find('#'));
        // Accepts lines ending in CR LF. Where there was a comment, the CR has already gone with
        // it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const std::string_view key = words[0];
        if (key == "period" || key == "width" || key == "height") {
            if (words.size() != 2) return fail(std::string(key) + " takes one number");
            // A period must be at least 1, but a width or height of 0 is accepted and counts as
            // given, so `anim encode` does not replace it with the picture's size.
            const auto value = Number<std::uint32_t>(words[1], key == "period" ? 1 : 0,
                                                     std::numeric_limits<std::uint32_t>::max());
            if (!value)
                return fail(key == "period"
                                ? "the period is a number of milliseconds from 1, not \"" +
                                      std::string(words[1]) + "\""
                                : std::string(key) + " is a number of pixels, not \"" +
                                      std::string(words[1]) + "\"");
            if (key == "period") {
                // periodMs is a plain number and cannot show whether it was set, so a flag does;
                // width, height and sound are optionals and tell by themselves.
                if (havePeriod) return fail("a second period line");
                havePeriod = true;
                listing.periodMs = *value;
            } else {
                auto& field = key == "width" ? listing.width : listing.height;
                if (field) return fail("a second " + std::string(key) + " line");
                field = *value;
            }
        } else if (key == "sound") {
            if (words.size() != 2) return fail("sound takes one file name");
            if (listing.sound) return fail("a second sound line");
            listing.sound = AnimationListing::Sound{std::string(words[1])};
        } else if (key == "frame") {
            if (words.size() != 5) return fail("frame takes a kind, x, y and a picture (or -)");
            const auto kind = KindOf(words[1]);
            if (!kind)
                return fail("unknown frame kind \"" + std::string(words[1]) +
                            "\" (key, partial, catch-up or 0 to 65535)");
            const auto x = Number<std::int16_t>(words[2], -32768, 32767);
            const auto y = Number<std::int16_t>(words[3], -32768, 32767);
            if (!x || !y) return fail("the frame's x and y are numbers from -32768 to 32767");
            // The position in the list is the frame's index; the number in the line's comment is
            // not looked at. Size and offset stay 0.
            listing.frames.push_back(
                {*kind, *x, *y, words[4] == "-" ? std::string() : std::string(words[4])});
        } else {
            return fail("unknown line \"" + std::string(key) +
                        "\" (period, width, height, sound or frame)");
        }
    }
    if (!havePeriod) {
        // The missing line has no place in the text, so the message goes out without a line
        // number. Empty text ends up here as well.
        lineNumber = 0;
        return fail("there is no period line");
    }
    return listing;
}

}  // namespace varnok::vnktool
