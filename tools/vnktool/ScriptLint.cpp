/*
 * Checks a loaded script without running it. The text is split at its NULs and each line is sorted
 * by its first byte: commands go through the keyword matcher to their own check, and plain text is
 * searched for picture and voice tags. Tables built once in the checker's constructor answer where
 * braces, block ends and labels lie. Whatever lies outside the script is asked of LintLookups, and
 * problems are appended to the caller's findings, so one bad line does not stop the rest from
 * being checked.
 */
#include "vnktool/ScriptLint.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/Decimal.hpp"
#include "core/ShiftJis.hpp"
#include "script/format/CommandKeywords.hpp"
#include "script/format/ScriptLabels.hpp"
#include "vnktool/MarkedTails.hpp"
#include "vnktool/ScriptLimits.hpp"

namespace varnok::vnktool {

namespace {

// The messages in Choices spell out 63 and 32 as text, so a change to this limit or the next has
// to be made there too.
constexpr std::size_t kLongestChoiceText = 63;
constexpr int kMostChoices = 32;
constexpr int kSpritePositions = 4;

// Command numbers of the keyword list that name something to look up.
enum Command : int {
    // These values have to agree with the numbers MatchCommandKeyword returns, since its result is
    // switched on directly. A keyword without a case there is accepted with no further check.
    kGra = 0,
    kMusic = 1,
    kVoice = 2,
    kGo = 3,
    kSelect = 5,
    kClickMap = 6,
    kSwitch = 7,
    kChain = 8,
    kSpr = 10,
    kIf = 12,
    kCall = 14,
    kGrb = 19,
    kPartsLoad = 23,
    kMovie = 24,
    kBg = 26,
    kDirect = 31,
    kRoll = 39,
    kAnim = 40,
    kOvr = 44,
    kSe = 46,
    kSeLoop = 47,
    kWipeset = 64,
};

// Names stay in the script's Shift-JIS bytes for comparing and looking up, and become UTF-8 only
// for messages.
std::string Utf8(std::string_view sjisText) {
    return sjis::ToUtf8(sjisText);
}

std::string Quote(std::string_view sjisText) {
    return "\"" + Utf8(sjisText) + "\"";
}

// Without a stop byte, find_first_of gives npos and the min turns that into the whole text:
// UpTo("A01,2", ", ") is "A01", and UpTo("A01", ", ") is "A01" as well.
std::string_view UpTo(std::string_view text, std::string_view stops) {
    return text.substr(0, std::min(text.find_first_of(stops), text.size()));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           sjis::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// For every line, the next later line that begins with "{" and with "}",
// so that the blocks and choices of a script cost one pass over it.
class BlockLines {
  public:
    // Filled from the back, each slot copies its successor and is then overwritten if the very
    // next line opens or closes. The spare slot at the end gives the last line something to copy.
    // For "@select", "{a", "{b", "}" the next opens are 1, 2, none, none and the next closes 3, 3,
    // 3, none. A line never finds itself, so Choices can step from one "{" to the next.
    explicit BlockLines(const std::vector<std::string_view>& lines)
        : nextOpen_(lines.size() + 1, kNone), nextClose_(lines.size() + 1, kNone) {
        for (std::size_t i = lines.size(); i-- > 0;) {
            nextOpen_[i] = nextOpen_[i + 1];
            nextClose_[i] = nextClose_[i + 1];
            if (i + 1 < lines.size() && !lines[i + 1].empty()) {
                if (lines[i + 1][0] == '{') nextOpen_[i] = i + 1;
                if (lines[i + 1][0] == '}') nextClose_[i] = i + 1;
            }
        }
    }

    std::optional<std::size_t> NextOpen(std::size_t from) const { return At(nextOpen_, from); }
    std::optional<std::size_t> NextClose(std::size_t from) const { return At(nextClose_, from); }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static std::optional<std::size_t> At(const std::vector<std::size_t>& next, std::size_t from) {
        if (from >= next.size() || next[from] == kNone) return std::nullopt;
        return next[from];
    }

    std::vector<std::size_t> nextOpen_, nextClose_;
};

// Holds views into the text and references to the name, the lookups and the findings, so all of
// them must outlive the checker. LintScriptLines meets this by using it within a single statement.
class ScriptChecker {
  public:
    ScriptChecker(const std::string& name, std::string_view text, const LintLookups& lookups,
                  LintFindings& findings)
        : name_(name),
          lines_(ScriptLines(text)),
          blockLines_(lines_),
          blockEnds_(lines_, "}:"),
          labels_(lines_, ":"),
          lookups_(lookups),
          findings_(findings) {}

    void Run() {
        // If no "}" follows this "{", none follows a later one either, so one report stands for
        // them all. Named blocks are reported one by one, because each needs an end line of its
        // own.
        bool reportedOpenBlock = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string_view line = lines_[i];
            if (line.size() > kLongestScriptLine) Report(i, LongScriptLineMessage(line.size()));
            if (line.empty()) continue;
            switch (line[0]) {
                case '@':
                case '*':
                    Command(i, line);
                    break;
                case '{':
                    if (line.size() > 1 && line[1] == ':') {
                        // The block name stops at "(", so "{:shop(1)" looks for an end line with
                        // the name "shop".
                        const std::string_view block = UpTo(line.substr(2), "(");
                        if (!BlockEndAfter(i, block))
                            Report(i, "block " + Quote(block) + " has no \"}:" + Utf8(block) +
                                          "\" line after it; the script ends here");
                    } else if (!reportedOpenBlock && !blockLines_.NextClose(i)) {
                        reportedOpenBlock = true;
                        Report(i, "block without a \"}\" line after it; the script ends here");
                    }
                    break;
                case ':':
                case ';':
                case '!':
                case '}':
                case '\\':
                case '~':
                case '+':
                case '=':
                case '>':
                    break;
                default:
                    TextTags(i, line);
                    break;
            }
        }
    }

  private:
    // Whether a later line than `from` ends with "}:" and `name`.
    bool BlockEndAfter(std::size_t from, std::string_view name) const {
        // Looking at the last match is enough: if that one is not after `from`, no earlier one can
        // be.
        const auto last = blockEnds_.LastLineEndingWith(name);
        return last && *last > from;
    }

    void Report(std::size_t index, std::string message) {
        // Indexes count from 0 inside the checker and lines from 1 in the findings; the step
        // between them is made only here.
        findings_.push_back({name_, static_cast<int>(index + 1), std::move(message)});
    }

    // Also called by Condition with the command behind an "if". `line` is then only that part,
    // starting at its own "@" or "*", while `i` remains the index of the real line, from which
    // blocks and choices are searched.
    void Command(std::size_t i, std::string_view line) {
        const int number = MatchCommandKeyword(line.substr(1));
        if (number < 0) {
            Report(i, "unknown command " + Quote(UpTo(line, " ")) + "; the line is skipped");
            return;
        }
        const std::string_view args = CommandArguments(line, number);
        switch (number) {
            case kGra:
            case kGrb:
                ScenePicture(i, "gra", args);
                break;
            case kBg: {
                const std::string_view name = UpTo(args, " ,]");
                // A name with a leading S is a solid colour here as it is for gra, so no archive
                // is asked. Any other first letter is looked up as a picture.
                if (!name.empty() && name[0] != 'S' && name[0] != 's') Picture(i, "bg", name);
                break;
            }
            case kSpr:
                Sprites(i, args);
                break;
            case kOvr: {
                const std::string_view name = UpTo(args, ", ");
                if (!sjis::EqualsIgnoreCase(name, "OFF")) Picture(i, "ovr", name);
                break;
            }
            case kPartsLoad: {
                const std::size_t comma = args.find(',');
                // With no comma, substr takes the whole argument as the one name. With a comma,
                // everything after the first one is the second name, and an empty half is passed
                // over by Picture.
                Picture(i, "partsload", args.substr(0, comma));
                if (comma != std::string_view::npos)
                    Picture(i, "partsload", args.substr(comma + 1));
                break;
            }
            case kDirect:
                Picture(i, "direct", sjis::CutToFit(UpTo(args, ","), 31));
                break;
            case kWipeset: {
                std::size_t end = 0;
                // Any byte up to the space ends the name, tabs included. The cast matters where
                // char is signed: lead bytes of Shift-JIS characters would be negative there and
                // cut the name short.
                while (end < args.size() && static_cast<unsigned char>(args[end]) > ' ' &&
                       args[end] != ',')
                    ++end;
                Picture(i, "wipeset", args.substr(0, end));
                break;
            }
            case kVoice:
                Sound(i, "cv", args, "voice");
                break;
            case kSe:
                Sound(i, "se", args, "effect");
                break;
            case kSeLoop:
                Sound(i, "seloop", args, "effect");
                break;
            case kMusic:
                MusicTrack(i, LeadingInteger(args));
                break;
            case kAnim: {
                // "animq" is the half-size form, its argument one byte later.
                const bool halfSize = line.size() > 5 && (line[5] == 'q' || line[5] == 'Q');
                const std::string_view anim =
                    halfSize ? line.substr(std::min<std::size_t>(7, line.size())) : args;
                // In "@anim x" the name starts at index 6, in "@animq x" at index 7. The min above
                // keeps a bare "@animq", which is 6 bytes long, from making substr throw.
                const std::string_view name = UpTo(anim, ",");
                if (!lookups_.Holds(ArchiveFamily::Animations, name))
                    Report(i, "anim: no animation archive holds " + Quote(name));
                break;
            }
            case kMovie:
                if (!lookups_.MovieExists(args))
                    Report(i, "movie: no file " + Quote(args) + " in the game folder");
                break;
            case kGo:
                Label(i, "go", args);
                break;
            case kIf:
                Condition(i, line);
                break;
            case kCall:
                if (!args.empty() && args[0] == '$') break;  // a script named at run time
                Target(i, "call", args);
                break;
            case kChain:
                Target(i, "chain", args);
                break;
            case kSwitch:
                // "@switch" alone is 7 bytes, so a line no longer than that names no block to look
                // for.
                if (line.size() > 7 && !args.empty() && !BlockEndAfter(i, args))
                    Report(i, "switch: no \"}:" + Utf8(args) + "\" line after it");
                break;
            case kSelect:
                Choices(i, "select");
                break;
            case kClickMap:
                ClickMapSection(i, args);
                Choices(i, "clickmap");
                break;
            case kRoll:
                if (!lookups_.Script(args))
                    Report(i, "roll: no script archive holds the roll file " + Quote(args));
                break;
            default:
                break;
        }
    }

    void Picture(std::size_t i, std::string_view command, std::string_view name) {
        // An empty name counts as no picture given and is not reported, which lets callers pass on
        // optional arguments unchecked.
        if (name.empty()) return;
        if (!lookups_.Holds(ArchiveFamily::Pictures, name))
            Report(i, std::string(command) + ": no picture archive holds " + Quote(name));
    }

    // `name` must not be empty, because its first byte is replaced to form the mask name: "B01"
    // needs "M01" too. Both callers make sure of that. The mask is not asked for when sprite
    // pictures carry their own.
    void Sprite(std::size_t i, std::string_view command, std::string_view name) {
        Picture(i, command, name);
        if (lookups_.SpritesCarryMasks()) return;
        std::string mask(name);
        mask[0] = 'M';
        if (!lookups_.Holds(ArchiveFamily::Pictures, mask))
            Report(i, std::string(command) + ": no picture archive holds " + Quote(mask) +
                          ", the mask of sprite " + Quote(name));
    }

    // gra, grb and the [gra] tag: "A..." backgrounds, "B..." sprites, "S..."
    // solid colours; anything else shows nothing.
    void ScenePicture(std::size_t i, std::string_view command, std::string_view args) {
        // The name is cut to the limit before the lookup, so a longer one is searched for, and
        // reported, in its shortened form.
        const std::string_view name = sjis::CutToFit(UpTo(args, " ,]"), 63);
        if (name.empty()) return;
        switch (name[0]) {
            case 'A':
            case 'a':
                Picture(i, command, name);
                break;
            case 'B':
            case 'b':
                Sprite(i, command, name);
                break;
            case 'S':
            case 's':
                break;
            default:
                Report(i, std::string(command) + ": " + Quote(name) +
                              " is neither a background (A...), a sprite (B...) nor a colour "
                              "(S...); nothing is shown");
        }
    }

    void Sprites(std::size_t i, std::string_view list) {
        std::size_t start = 0;
        // Only the first four fields are read. In "B01,-,#2,5" just "B01" is looked up; the others
        // are a kept position, a composite and a transition. A trailing comma leaves `start` at
        // the end of the list, where substr still gives an empty field.
        for (int position = 0; position < kSpritePositions && start <= list.size(); ++position) {
            const std::size_t comma = list.find(',', start);
            const std::string_view field = list.substr(
                start, comma == std::string_view::npos ? list.size() - start : comma - start);
            // "-" keeps a position, a number is the transition, "#..." a
            // composite sprite of "_sprset".
            if (!field.empty() && field != "-" && field[0] != '#' &&
                !(field[0] >= '0' && field[0] <= '9'))
                Sprite(i, "spr", field);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }

    // cv, se and seloop play whatever a voice or an effect archive holds.
    void Sound(std::size_t i, std::string_view command, std::string_view name,
               std::string_view kind) {
        if (name.empty()) return;
        // Both families are asked whichever command it is; `kind` only changes the wording of the
        // message.
        if (!lookups_.Holds(ArchiveFamily::Voices, name) &&
            !lookups_.Holds(ArchiveFamily::SoundEffects, name))
            Report(i, std::string(command) + ": no voice or effect archive holds the " +
                          std::string(kind) + " " + Quote(name));
    }

    void MusicTrack(std::size_t i, int track) {
        if (track <= 0) return;  // 0 stops the music, -N fades it out
        char name[16];
        // Two digits are the least, not the most: track 7 is "M07" and track 123 is "M123". The
        // largest int has 10 digits, so the name with its NUL needs 12 of the 16 bytes.
        std::snprintf(name, sizeof name, "M%02d", track);
        if (!lookups_.Holds(ArchiveFamily::Music, name))
            Report(i, "music: no music archive holds track " + std::to_string(track) + " (" + name +
                          ")");
    }

    void Label(std::size_t i, std::string_view command, std::string_view label) {
        if (!labels_.LastLineEndingWith(label))
            Report(i, std::string(command) + ": no label " + Quote(label) + " in this script");
    }

    // "if (condition) action": the action is a command, an assignment or a
    // label to jump to.
    void Condition(std::size_t i, std::string_view line) {
        // The search starts behind "@if " and the parenthesis must lie before index 204. In "@if
        // (a) @go x" it is at 6, the space at 7 is skipped, and the action is "@go x".
        const std::size_t searchEnd = std::min<std::size_t>(line.size(), 4 + 200);
        const std::size_t close = line.find(')', 4);
        if (close == std::string_view::npos || close >= searchEnd) {
            Report(i, "if: no \")\" closes the condition; the line does nothing");
            return;
        }
        std::size_t rest = close + 1;
        while (rest < line.size() && line[rest] == ' ')
            ++rest;
        const std::string_view action = line.substr(std::min(rest, line.size()));
        if (action.empty()) return;
        // A guarded command may itself be an "if". The recursion ends because each action is
        // shorter than the line it was cut from.
        if (action[0] == '@' || action[0] == '*') {
            if (action.size() > 199)
                Report(i, "if: the guarded command is longer than 199 bytes and is not run");
            else
                Command(i, action);
        } else if (action[0] != '!') {
            // Anything that is neither a command nor an assignment with "!" is taken as a jump to
            // a label in this script.
            Label(i, "if", action);
        }
    }

    void Target(std::size_t i, std::string_view command, std::string_view argument) {
        const ScriptTarget target = SplitScriptTarget(argument);
        const auto script = lookups_.Script(target.name);
        // A missing script is reported once and its label left alone, since a second finding would
        // only repeat the first.
        if (!script) {
            Report(i, std::string(command) + ": no script archive holds the script " +
                          Quote(target.name));
            return;
        }
        if (target.label && !lookups_.ScriptHasLabel(target.name, *target.label))
            Report(i, std::string(command) + ": no label " + Quote(*target.label) + " in script " +
                          Quote(target.name));
    }

    // A click map's areas are the section ":NAME" of the data script "map"
    // (the name compared over its own length).
    void ClickMapSection(std::size_t i, std::string_view name) {
        const auto map = lookups_.Script("map");
        if (!map) {
            Report(i, "clickmap: no script archive holds the data script \"map\"");
            return;
        }
        // Click maps are opened by name again and again: each name is
        // looked for in "map" once.
        auto known = mapSections_.find(name);
        // A name that was not found is remembered as well, so the map script is not searched
        // again, yet each line that uses the name still gets its own finding. std::less<> lets the
        // map be searched with a string_view; a string is built only for a new name.
        if (known == mapSections_.end()) {
            bool found = false;
            // Every ":" is tried, wherever it stands in the text, until the bytes after one begin
            // with the name. "town" is therefore found at ":Town2".
            for (std::size_t at = map->find(':'); at != std::string_view::npos && !found;
                 at = map->find(':', at + 1))
                found = StartsWithIgnoringCase(map->substr(at + 1), name);
            known = mapSections_.emplace(std::string(name), found).first;
        }
        if (!known->second)
            Report(i, "clickmap: no section " + Quote(name) + " in the data script \"map\"");
    }

    // The choice lines after select or clickmap, read as the choice screen
    // reads them.
    void Choices(std::size_t commandLine, std::string_view command) {
        // The first "}" after the command bounds the choices, so a "{" beyond it belongs to
        // something else and is not counted.
        const auto close = blockLines_.NextClose(commandLine);
        if (!close) {
            Report(commandLine,
                   std::string(command) + ": no \"}\" line closes the choices after it");
            return;
        }
        int count = 0;
        for (auto open = blockLines_.NextOpen(commandLine); open && *open < *close;
             open = blockLines_.NextOpen(*open)) {
            const std::size_t i = *open;
            const std::string_view line = lines_[i];
            // Counted before the text is looked at, so choices that start with "$" use up places
            // as well. The 33rd is reported and ends the loop, giving one finding however many
            // more follow.
            if (++count > kMostChoices) {
                Report(i, std::string(command) + ": more than 32 choices; this one is not read");
                break;
            }
            std::string_view text = line.substr(1);
            if (!text.empty() && text[0] == '(') {
                // A leading "(...)" is not part of the text: "{(a)Yes" measures 3 bytes. If it is
                // never closed, the text counts as empty.
                const std::size_t end = text.find(')');
                text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            } else if (!text.empty() && text[0] == '$') {
                continue;
            }
            // Only select has its text measured; for clickmap just the number of choices matters.
            if (command == "select" && text.size() > kLongestChoiceText)
                Report(i, "choice text of " + std::to_string(text.size()) +
                              " bytes; at most 63 fit, and the choice is dropped");
        }
        if (count == 0)
            Report(commandLine, std::string(command) +
                                    ": no choice lines (\"{...\") before the \"}\" line; the "
                                    "player cannot go on");
    }

    // The [gra] and [cv] tags of a text line. As the text window reads
    // them, a tag runs to its "]" and the text goes on after it, so a "["
    // inside a tag starts nothing; a tag left open takes the rest of the line.
    void TextTags(std::size_t i, std::string_view line) {
        for (std::size_t at = line.find('['); at != std::string_view::npos;) {
            const std::string_view tag = line.substr(at + 1);
            const std::size_t close = tag.find(']');
            const std::string_view inside = tag.substr(0, close);
            // The offsets skip the tag word and one byte after it, and the min keeps short tags in
            // range: "[gra]" has 3 bytes inside, so skipping 4 gives an empty name, which
            // ScenePicture ignores.
            auto after = [&inside](std::size_t n) {
                return inside.substr(std::min(n, inside.size()));
            };
            if (StartsWithIgnoringCase(tag, "gra"))
                ScenePicture(i, "[gra]", after(4));
            else if (StartsWithIgnoringCase(tag, "cv "))
                Sound(i, "[cv]", after(3), "voice");
            if (close == std::string_view::npos) break;
            // `close` counts from the byte after "[", so the search resumes just behind the "]".
            // In "[gra A01]hi" `at` is 0 and `close` is 7, and it goes on from index 9, the "h".
            at = line.find('[', at + 1 + close + 1);
        }
    }

    const std::string& name_;
    // Must stay declared ahead of the three line tables, which are built from it, as members are
    // initialised in the order of their declaration.
    std::vector<std::string_view> lines_;
    BlockLines blockLines_;
    MarkedTails blockEnds_;
    MarkedTails labels_;
    const LintLookups& lookups_;
    LintFindings& findings_;
    std::map<std::string, bool, std::less<>> mapSections_;  // clickmap name -> found
};

}  // namespace

bool LintLookups::ScriptHasLabel(std::string_view name, std::string_view label) const {
    const auto script = Script(name);
    // A script that is not held has no labels, so the answer is false rather than an error.
    return script && FindLabel(*script, label).has_value();
}

// The lines are views into `text` and last only as long as it does. Empty lines between two NULs
// are kept so that the index plus one remains the line number; a final NUL adds no line, and a
// last line without one is still returned.
std::vector<std::string_view> ScriptLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\0', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void LintScriptLines(const std::string& scriptName, std::string_view text,
                     const LintLookups& lookups, LintFindings& findings) {
    ScriptChecker(scriptName, text, lookups, findings).Run();
}

// Names are copied into strings, so the result may outlive `text`. They come in line order, and a
// file named twice appears twice.
std::vector<std::string> RollFilesOf(std::string_view text) {
    std::vector<std::string> names;
    for (const std::string_view line : ScriptLines(text))
        if (line.size() > 1 && (line[0] == '@' || line[0] == '*') &&
            MatchCommandKeyword(line.substr(1)) == kRoll)
            names.emplace_back(CommandArguments(line, kRoll));
    return names;
}

}  // namespace varnok::vnktool
