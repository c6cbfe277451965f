/*
 * Turns the words of a command into positional arguments and option values, and holds the
 * reporting and conversion helpers the commands share. A command passes its own list of options to
 * ParseArguments, looks at `helpRequested` before `error`, and then asks Value for each option.
 * The Report functions print and return an exit status instead of ending the process, so a command
 * can return their result directly.
 */
#include "vnktool/CommandLine.hpp"

#include <algorithm>

#include "core/Files.hpp"

namespace varnok::vnktool {

namespace {

// The synopsis lines also stand as short usage strings beside the commands, so a changed option
// has to be changed in both places.
constexpr std::string_view kUsage = R"(usage: vnktool COMMAND ARGUMENTS

Archives (layout S: script archives, 16-byte names; layout M: all others):
  list ARCHIVE [--layout S|M]
      print every entry: name, offset and size, tab-separated
  extract ARCHIVE -o DIR [--layout S|M] [NAME...]
      write every entry (or the named ones) into DIR as NAME.jpg, .ogg, .wady or .bin
  pack ARCHIVE --layout S|M [--name-width W] FILE...
      make an archive of the files in the order given; an entry is named
      after its file without the last extension

Scripts:
  script decode IN OUT
      stored script entry to UTF-8 text, one line per script line
  script encode IN OUT
      UTF-8 text to a stored script entry

Pictures:
  picture decode IN OUT.png
      packed picture or JPEG entry (told apart by content) to PNG
  picture encode IN.png OUT
      PNG to a packed picture, with the stages that give the smallest entry

Sounds (WADY: effects use the ramp codec, music and animation sound the delta):
  wady decode --codec ramp|delta IN OUT.wav
      WADY sound to a 16-bit PCM WAV file
  wady encode --codec ramp|delta [--loop FRAME] IN.wav OUT
      16-bit PCM WAV (mono or stereo) to WADY; prints the signal-to-noise
      ratio; --loop (delta only) sets the frame streamed music loops back to

Saves:
  save show FILE [--thumbnail OUT.png]
      print every field of a save slot file, "save0.dat" or "kaiso.dat" (told
      apart by size), one "name: value" line each; --thumbnail writes a slot's
      160 x 120 thumbnail as PNG; a damaged file is refused with the reason
Animations (entries of vk_anim.vnk and vk_anim2.vnk):
  anim decode [--jpeg] ENTRY OUT_DIR
      frames to OUT_DIR/frameNNN.png (or .jpg, unchanged, with --jpeg), the
      sound track to sound.wady and the header and frame tables to
      animation.txt
  anim encode [--quality Q] LIST OUT
      an animation.txt list and the files it names to an entry; PNG frames
      are compressed to JPEG at quality Q (1 to 100, default 90), JPEG frames
      are kept as they are

Games:
  build SRC_DIR -o GAME_DIR [--replace] [--prune]
      make a game folder: SRC_DIR/scripts/**/*.txt into vk_data.vnk,
      SRC_DIR/scripts2/**/*.txt (when present) into vk_data2.vnk,
      SRC_DIR/pictures/**/*.png encoded into vk_gra.vnk and
      SRC_DIR/pictures/**/*.jpg, *.jpeg into vk_gjp.vnk (when there are any);
      sounds/se/*.wav into vk_se0.vnk, sounds/seloop/*.wav into vk_se2.vnk
      (ramp codec), sounds/bgm/*.wav into vk_bgm.vnk (delta codec, loop frame
      from NAME.loop), sounds/ogm/*.ogg into vk_ogm.vnk and voices/*.ogg
      into vk_ogg1.vnk (each archive only when its folder has files);
      GAME_DIR/.vnktool-build records what it wrote: a later build replaces
      or removes only those archives. An archive it did not make is never
      overwritten (the build is refused) unless --replace is given, and
      never removed unless --prune is given
  lint GAME_DIR
      check the scripts of a game folder against its archives, files and
      text grid; one "SCRIPT:LINE: message" line per finding, exit status 1
      when there is any

  help, --help
      show this text

Without --layout, list and extract detect the layout.
Exit status: 0 done, 1 bad input, 2 wrong usage.
)";

// The name is compared with its dashes. The result points into the caller's list, or is nullptr
// for an unknown option.
const KnownOption* FindOption(std::span<const KnownOption> options, std::string_view name) {
    auto it = std::find_if(options.begin(), options.end(),
                           [name](const KnownOption& known) { return known.name == name; });
    return it == options.end() ? nullptr : &*it;
}

}  // namespace

// An absent option gives nullopt, whereas an option without a value gives an empty string.
// "--layout=" also gives an empty string, so callers that need text must test for that themselves.
std::optional<std::string_view> ParsedArguments::Value(std::string_view option) const {
    auto it = values.find(option);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

// Stops at the first error, and the result then holds only what was read before it. Callers must
// check `error` before they use the rest.
ParsedArguments ParseArguments(std::span<const std::string_view> words,
                               std::span<const KnownOption> options) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // A lone "-" and an empty word are positional. After "--" every word is, which allows file
        // names that begin with a dash.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        if (word == "--help" || word == "-h") {
            // Parsing goes on after this, so "--help --bogus" sets both the flag and an error.
            // Help wins because the commands test it first.
            parsed.helpRequested = true;
            continue;
        }
        std::string_view name = word;
        std::optional<std::string_view> inlineValue;
        // Only long options can carry their value after '=': "--layout=S" splits into "--layout"
        // and "S". "-o=dir" is looked up as a whole and is unknown. The split is at the first '=',
        // so the value may contain more of them.
        if (const auto equals = word.find('='); word.starts_with("--") && equals != word.npos) {
            name = word.substr(0, equals);
            inlineValue = word.substr(equals + 1);
        }
        const KnownOption* known = FindOption(options, name);
        if (!known) {
            parsed.error = "unknown option " + Quoted(name);
            return parsed;
        }
        // Catches a repetition in either form, such as "--layout S --layout=M".
        if (parsed.values.contains(known->name)) {
            parsed.error = "option " + Quoted(name) + " given twice";
            return parsed;
        }
        if (!known->takesValue) {
            if (inlineValue) {
                parsed.error = "option " + Quoted(name) + " takes no value";
                return parsed;
            }
            // The empty value marks the option as present, both for Value and for the test for
            // repetition above.
            parsed.values[known->name] = {};
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= words.size()) {
                parsed.error = "option " + Quoted(name) + " needs a value";
                return parsed;
            }
            // Takes the next word whatever it looks like and steps past it. In "-o --help" the
            // folder is therefore "--help", and no help is requested.
            inlineValue = words[++i];
        }
        parsed.values[known->name] = *inlineValue;
    }
    return parsed;
}

void PrintUsage(std::ostream& out) {
    out << kUsage;
}

int ReportHelp(std::ostream& out) {
    PrintUsage(out);
    return kSuccess;
}

// The general hint always follows, while the usage line is left out when `commandUsage` is empty.
int ReportUsageError(std::ostream& err, std::string_view message, std::string_view commandUsage) {
    err << "vnktool: " << message << "\n";
    if (!commandUsage.empty()) err << "usage: vnktool " << commandUsage << "\n";
    err << "Run \"vnktool help\" for all commands.\n";
    return kWrongUsage;
}

// Adds no prefix of its own, so the message itself has to say which file is meant.
int ReportBadInput(std::ostream& err, std::string_view message) {
    err << message << "\n";
    return kBadInput;
}

std::optional<IndexLayout> ParseLayout(std::string_view word) {
    // Accepts the single letter in either case; anything else, an empty word included, gives
    // nullopt, and the caller words the error.
    if (word == "S" || word == "s") return IndexLayout::Script;
    if (word == "M" || word == "m") return IndexLayout::Media;
    return std::nullopt;
}

char LayoutLetter(IndexLayout layout) {
    // Every layout other than Script prints as M, so a further layout would need its own case
    // here.
    return layout == IndexLayout::Script ? 'S' : 'M';
}

std::optional<std::vector<std::uint8_t>> ReadInputFile(const std::filesystem::path& path,
                                                       std::string* error) {
    std::error_code ec;
    // Checked first: a folder opens like a file but has no size to read.
    if (!std::filesystem::is_regular_file(path, ec)) {
        *error = path.string() + ": " + (ec ? ec.message() : std::string("not a file"));
        return std::nullopt;
    }
    auto bytes = ReadWholeFile(path);
    // `error` is set only on failure; after a success it keeps what it held before.
    if (!bytes) *error = path.string() + ": cannot read the file";
    return bytes;
}

std::filesystem::path PathOf(std::string_view word) {
    return std::filesystem::path(std::string(word));
}

std::string Quoted(std::string_view text) {
    // Quotes inside the text are not escaped, so the result suits messages and not text that is to
    // be parsed again.
    return "\"" + std::string(text) + "\"";
}

}  // namespace varnok::vnktool
