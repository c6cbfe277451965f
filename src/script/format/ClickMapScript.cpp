/*
 * Turns one section of the click map's data script into areas that can be tested against the
 * mouse. ParseClickMapSection finds the section, reads the area count and hands each following
 * line to ReadArea, which picks the area's kind from the first character of its label. Errors in a
 * line do not end the parse: the area stays Unreadable, keeps its place in the list, and a text
 * describing the problem is collected beside it.
 */
#include "script/format/ClickMapScript.hpp"

#include <algorithm>

#include "core/DataLines.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The numbers after the label; nullopt when one of the first `needed` does
// not read.
std::optional<std::vector<int>> Numbers(const std::vector<std::string_view>& fields,
                                        std::size_t needed) {
    // The label is field 0, so four numbers need five fields.
    if (fields.size() < needed + 1) return std::nullopt;
    std::vector<int> numbers;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const auto number = LeadingNumber(fields[i]);
        if (!number) {
            // A bad field among the needed ones spoils the area; after them it just ends the list,
            // so trailing text does no harm.
            if (i <= needed) return std::nullopt;
            break;
        }
        // Coordinates stay well inside what sums of them can hold.
        numbers.push_back(std::clamp(*number, -32768, 32767));
    }
    return numbers;
}

ClickArea ReadArea(std::string_view line, std::string& problem) {
    ClickArea area;
    const auto fields = SplitFields(line);
    const std::string_view label = fields.front();
    area.label.Assign(label);
    if (label.size() >= 4 && label[0] == '$') {
        const auto r = HexDigit(label[1]), g = HexDigit(label[2]), b = HexDigit(label[3]);
        const auto numbers = Numbers(fields, 1);
        if (r && g && b && numbers) {
            area.kind = ClickAreaKind::Colour;
            // Each digit lands in the high nibble of its byte: "$8F0" gives 0x80F000, the form
            // ClickMapPixelKey makes from a pixel.
            area.colourKey = static_cast<std::uint32_t>(*r * 0x100000 + *g * 0x1000 + *b * 0x10);
            area.cursor = (*numbers)[0];
            return area;
        }
        problem = "colour area \"" + sjis::ToUtf8(label) + "\" needs $rgb and a cursor number";
        return area;
    }
    const bool hash = !label.empty() && label[0] == '#';
    // A "#" area needs two corner pairs, the screen rectangle and the source rectangle; the others
    // need one pair.
    const auto numbers = Numbers(fields, hash ? 8 : 4);
    if (!numbers) {
        problem = "area \"" + sjis::ToUtf8(label) + "\" needs " + (hash ? "8" : "4") + " numbers";
        return area;
    }
    const std::vector<int>& n = *numbers;
    // The corners may be given in either order: 300,20,100,80 becomes left 100, right 300, top 20,
    // bottom 80.
    area.left = std::min(n[0], n[2]);
    area.right = std::max(n[0], n[2]);
    area.top = std::min(n[1], n[3]);
    area.bottom = std::max(n[1], n[3]);
    area.kind = label.empty() || label[0] != '*' ? ClickAreaKind::Rectangle : ClickAreaKind::Star;
    if (hash) {
        area.kind = ClickAreaKind::Hash;
        const int sx = std::min(n[4], n[6]), sy = std::min(n[5], n[7]);
        area.source = {sx, sy, std::max(n[4], n[6]) - sx, std::max(n[5], n[7]) - sy};
        // The destination needs both of its numbers, fields 9 and 10; otherwise the part is drawn
        // at its own source position.
        area.destination = n.size() >= 10 ? Point{n[8], n[9]} : Point{sx, sy};
    }
    return area;
}

// The offset of the first ":" followed by `name` (without regard to case).
std::optional<std::size_t> FindSection(std::string_view text, std::string_view name) {
    for (std::size_t at = text.find(':'); at != std::string_view::npos;
         at = text.find(':', at + 1)) {
        // Near the end of the text substr returns less than the name's length, and the size test
        // rejects it. A longer section name also fits: "map1" is found in ":map10" if that comes
        // first.
        const std::string_view after = text.substr(at + 1, name.size());
        if (after.size() == name.size() && sjis::EqualsIgnoreCase(after, name)) return at;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ClickMapSection> ParseClickMapSection(std::span<const std::uint8_t> script,
                                                    std::string_view name) {
    const std::string_view text(reinterpret_cast<const char*>(script.data()), script.size());
    const auto at = FindSection(text, name);
    if (!at || name.empty()) return std::nullopt;
    const std::size_t lineEnd = text.find('\0', *at);
    // A section line without a closing NUL has nothing after it, so the section exists but is
    // empty.
    if (lineEnd == std::string_view::npos) return ClickMapSection{};
    const auto lines = DataLines(script.subspan(lineEnd + 1));
    ClickMapSection section;
    if (lines.empty()) return section;
    const auto count = LeadingNumber(lines[0]);
    if (!count || *count < 0) {
        section.problems.push_back("the area count \"" + sjis::ToUtf8(lines[0]) +
                                   "\" is not a number");
        return section;
    }
    int n = *count;
    if (n > kClickMapAreaLimit) {
        section.problems.push_back("only the first 32 of " + std::to_string(n) + " areas are used");
        n = kClickMapAreaLimit;
    }
    for (int k = 1; k <= n; ++k) {
        if (static_cast<std::size_t>(k) >= lines.size()) {
            section.problems.push_back("the section ends before area " + std::to_string(k));
            break;
        }
        std::string problem;
        section.areas.push_back(ReadArea(lines[static_cast<std::size_t>(k)], problem));
        if (!problem.empty()) section.problems.push_back(std::move(problem));
    }
    return section;
}

}  // namespace varnok
