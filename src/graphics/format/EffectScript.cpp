/*
 * Parses the effect script into named lists of timed steps and looks those lists up by name.
 * ParseEffectScript upper-cases the lines, opens a section at a line starting with ':' and hands
 * the lines after it to a SectionReader, which appends steps straight into that section's list. A
 * malformed number or colour digit ends its line and becomes a problem entry, while the steps
 * already taken from that line stay. The limits on steps and total time are counted per section,
 * by a reader made anew at each section line.
 */
#include "graphics/format/EffectScript.hpp"

#include <optional>

#include "core/DataLines.hpp"
#include "core/Decimal.hpp"
#include "core/Diagnostics.hpp"
#include "core/ShiftJis.hpp"

namespace varnok {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Step lines are comma-separated; a comma cannot be the second byte of a
// two-byte character.
std::vector<std::string_view> Fields(std::string_view line) {
    // Ends up with at least one element: an empty line gives one empty field, and a trailing comma
    // gives an empty last field.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(TrimSpaces(
            line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// A colour or level digit: 0-9 and A-F count sixteen each, G is full.
std::optional<std::uint8_t> Digit(char c) {
    // '7' gives 112 and 'F' gives 240, so full strength needs G.
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>((c - '0') * 16);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>((c - 'A' + 10) * 16);
    if (c == 'G') return 255;
    return std::nullopt;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Collects the steps of one section, noting the lines it cannot read.
class SectionReader {
  public:
    // Keeps references to both vectors, so they must outlive the reader.
    SectionReader(std::vector<EffectStep>& steps, std::vector<EffectScriptProblem>& problems)
        : steps_(steps), problems_(problems) {}

    // The line must not be empty, as its first character picks the kind of step. The fields are
    // views into it and are used during this call alone.
    void Read(std::size_t lineNumber, std::string_view line) {
        line_ = lineNumber;
        const std::vector<std::string_view> fields = Fields(line);
        switch (line.front()) {
            case 'F':
                return ReadColours(fields);
            case 'N':
                return ReadNegatives(fields);
            case 'S':
                return ReadMoves(fields);
            default:
                Note("not a step line (F, N or S): " + Quoted(line));
        }
    }

  private:
    // Field 0 is itself the first code: "FF00,100,F,50" fills the screen with red 240 for 100 ms,
    // then shows the screen for 50 ms.
    void ReadColours(const std::vector<std::string_view>& fields) {
        for (std::size_t i = 0; i < fields.size(); i += 2) {
            const std::string_view code = fields[i];
            // A field that is no colour code ends the line's list.
            if (code.empty() || code.front() != 'F') return;
            EffectStep step;
            if (code.size() == 1) {
                step.type = EffectStepType::ShowScreen;
            } else if (code.size() == 4 || code.size() == 5) {
                std::optional<std::uint8_t> digits[4];
                for (std::size_t d = 1; d < code.size(); ++d)
                    digits[d - 1] = Digit(code[d]);
                for (std::size_t d = 1; d < code.size(); ++d)
                    if (!digits[d - 1])
                        return Note("the colour " + Quoted(code) +
                                    " has a digit other than 0-9, A-F or G");
                step.type = code.size() == 4 ? EffectStepType::Fill : EffectStepType::Tint;
                step.red = *digits[0];
                step.green = *digits[1];
                step.blue = *digits[2];
                if (code.size() == 5) step.level = *digits[3];
            } else {
                return Note("the code " + Quoted(code) +
                            " is neither F, F with three colour digits nor F with four");
            }
            if (i + 1 >= fields.size())
                return Note("the code " + Quoted(code) + " has no duration");
            const auto duration = Duration(fields[i + 1]);
            if (!duration) return;
            step.durationMs = *duration;
            if (!Add(step)) return;
        }
    }

    // Field 0 holds the N, so odd positions are the negative and even ones the screen: "N,50,30"
    // gives 50 ms of negative, then 30 ms of screen. An empty field ends the list without a note.
    void ReadNegatives(const std::vector<std::string_view>& fields) {
        for (std::size_t i = 1; i < fields.size() && !fields[i].empty(); ++i) {
            const auto duration = Duration(fields[i]);
            if (!duration) return;
            EffectStep step;
            step.type = i % 2 == 1 ? EffectStepType::Negative : EffectStepType::ShowScreen;
            step.durationMs = *duration;
            if (!Add(step)) return;
        }
    }

    // One duration serves all the moves of the line: "S,50,4,0,-4,0" gives two steps of 50 ms, (4,
    // 0) and (-4, 0).
    void ReadMoves(const std::vector<std::string_view>& fields) {
        if (fields.size() < 2 || fields[1].empty())
            return Note("the window move line has no duration");
        const auto duration = Duration(fields[1]);
        if (!duration) return;
        for (std::size_t i = 2; i < fields.size() && !fields[i].empty(); i += 2) {
            if (i + 1 >= fields.size() || fields[i + 1].empty())
                return Note("the move " + Quoted(fields[i]) + " has no y distance");
            const auto dx = ParseDecimal(fields[i]);
            const auto dy = ParseDecimal(fields[i + 1]);
            if (!dx || !dy)
                return Note("the move " + Quoted(fields[i]) + ", " + Quoted(fields[i + 1]) +
                            " is not two numbers");
            EffectStep step;
            step.type = EffectStepType::MoveWindow;
            step.durationMs = *duration;
            step.dx = *dx;
            step.dy = *dy;
            if (!Add(step)) return;
        }
    }

    // Notes the problem itself, so callers just stop on nullopt. A value over the limit is noted
    // too, but it is cut and the step is kept: 12000 becomes 10000. Zero is accepted.
    std::optional<std::int32_t> Duration(std::string_view field) {
        const auto value = ParseDecimal(field);
        if (!value || *value < 0) {
            Note("the duration " + Quoted(field) + " is not a number of milliseconds");
            return std::nullopt;
        }
        if (*value > EffectScript::kLongestStepMs) {
            Note("the duration " + Quoted(field) + " is longer than the " +
                 std::to_string(EffectScript::kLongestStepMs) + " ms a step may last; it lasts " +
                 std::to_string(EffectScript::kLongestStepMs));
            return EffectScript::kLongestStepMs;
        }
        return value;
    }

    // Appends the step if the section's limits allow it; false tells the caller to drop the rest
    // of its line. Six steps of 10000 ms reach 60000 and still fit, a further step of 1 ms does
    // not.
    bool Add(const EffectStep& step) {
        if (steps_.size() >= EffectScript::kMaxSteps) {
            // Both limits share full_, so a section gets at most one note about being full.
            if (!full_)
                Note("more than " + std::to_string(EffectScript::kMaxSteps) +
                     " steps; the rest are left out");
            full_ = true;
            return false;
        }
        if (elapsedMs_ + step.durationMs > EffectScript::kLongestEffectMs) {
            if (!full_)
                Note("the steps last more than " + std::to_string(EffectScript::kLongestEffectMs) +
                     " ms; the rest are left out");
            full_ = true;
            return false;
        }
        elapsedMs_ += step.durationMs;
        steps_.push_back(step);
        return true;
    }

    void Note(std::string message) { problems_.push_back({line_, std::move(message)}); }

    std::vector<EffectStep>& steps_;
    std::vector<EffectScriptProblem>& problems_;
    // The line number that Note reports; Read sets it before looking at the fields.
    std::size_t line_ = 0;
    bool full_ = false;
    std::int64_t elapsedMs_ = 0;
};

}  // namespace

const std::vector<EffectStep>* EffectScript::Find(std::string_view name) const {
    // Upper-cased by the same function as the script's lines, so the keys match. A section without
    // steps gives an empty list, not nullptr.
    const auto found = sections.find(sjis::UpperCase(name));
    return found == sections.end() ? nullptr : &found->second;
}

EffectScript ParseEffectScript(std::span<const std::uint8_t> script) {
    EffectScript result;
    std::vector<EffectStep> ignored;  // the steps of a repeated section
    std::optional<SectionReader> section;
    const std::vector<std::string_view> lines = DataLines(script);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // This copy lives to the end of the loop body, which the views made by Fields rely on.
        const std::string line = sjis::UpperCase(lines[i]);
        if (line.front() == ':') {
            const std::string name = line.substr(1);
            // try_emplace leaves an existing section as it is, so the steps of the first one are
            // kept.
            const auto [where, added] = result.sections.try_emplace(name);
            if (!added) {
                // The effect command finds the first section of a name.
                result.problems.push_back(
                    {i + 1, "the section " + Quoted(name) + " repeats one above; it is not used"});
                // The step limit counts the size of the vector, so steps left from an earlier
                // repeat would use up this section's allowance.
                ignored.clear();
            }
            // A new reader starts with no elapsed time and full_ cleared. A repeated section is
            // still parsed, into the ignored list, so its bad lines are reported as well. The
            // reader's reference members rule out assignment, hence emplace.
            section.emplace(added ? where->second : ignored, result.problems);
            continue;
        }
        // Lines before the first section belong to no effect.
        if (section) section->Read(i + 1, line);
    }
    return result;
}

// Values up to the limit, negative ones included, come back unchanged and without a warning: 10000
// stays 10000, while 12000 is warned about and becomes 10000.
int HoldToAnEffectStep(int ms, std::string_view what, std::string_view lasting,
                       Diagnostics& diagnostics) {
    constexpr int kLongest = EffectScript::kLongestStepMs;
    if (ms <= kLongest) return ms;
    diagnostics.Warning(std::string(what) + " of " + std::to_string(ms) +
                        " ms is longer than the " + std::to_string(kLongest) + " ms " +
                        std::string(lasting) + " may last; it lasts " + std::to_string(kLongest));
    return kLongest;
}

}  // namespace varnok
