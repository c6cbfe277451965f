/*
 * Turns the program's arguments into a CommandLineOptions value, or into an error text when they
 * do not make sense. ParseCommandLine walks the arguments once, reading numbers and lists of times
 * through small strict parsers, and then checks the rules that involve more than one option. These
 * come last so that the order of the options does not matter. TimedOutputPath names the files for
 * timed output, and UsageText is the help text, which has to be kept in step with the parser by
 * hand.
 */
#include "app/CommandLine.hpp"

#include <algorithm>
#include <charconv>

namespace varnok {

namespace {

// Reads a number above zero that must fill the whole text. On failure `value` may already be
// changed, as "12x" leaves 12 in it, so callers must not use it then.
template <class T>
bool ParsePositive(const std::string& text, T& value) {
    // from_chars stops at the first character it cannot use, so comparing `end` with the end of
    // the text refuses "12x". It also refuses an empty text, a leading space or plus sign, and a
    // number too large for T.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0;
}

// Like ParsePositive, but 0 is allowed. A minus sign is refused because the type is unsigned.
bool ParseWhole(const std::string& text, std::uint64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "MS[,MS...]": whole numbers of milliseconds, returned ascending, each once.
bool ParseTimes(const std::string& text, std::vector<std::uint64_t>& times) {
    std::size_t start = 0;
    for (;;) {
        // For the last part find returns npos, which min cuts down to the text's length.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::uint64_t ms = 0;
        // An empty part is refused, so "5,,7" and "5," both fail.
        if (!ParseWhole(text.substr(start, comma - start), ms)) return false;
        times.push_back(ms);
        if (comma == text.size()) break;
        start = comma + 1;
    }
    // Sorting must come first, since unique only drops equal neighbours. The caller's list may
    // hold times from an earlier use of the option: "500,100" followed by "100" ends as 100, 500.
    // ParseCommandLine relies on the order when it takes the last element as the latest time.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return true;
}

}  // namespace

std::filesystem::path TimedOutputPath(const std::filesystem::path& file, std::uint64_t ms) {
    std::filesystem::path timed = file;
    const std::filesystem::path extension = file.extension();
    // shots/run.png at 1500 becomes shots/run.1500.png, in the same folder. A name without an
    // extension just gets the time at its end.
    timed.replace_filename(file.stem().string() + "." + std::to_string(ms) + extension.string());
    return timed;
}

std::string UsageText() {
    return "usage: varnok [GAME_DIR] [options]\n"
           "Plays the game whose data archives (vk_data.vnk and the rest) are in GAME_DIR\n"
           "(default: the current folder).\n"
           "\n"
           "options:\n"
           "  --help               show this text\n"
           "  --fullscreen         start on the whole desktop for this run\n"
           "  --window-scale N     open the window N times its size (800 x 624)\n"
           "  --save-dir DIR       keep save files in DIR\n"
           "  --headless           run without a window on a virtual clock\n"
           "  --developer          show the developer panel beside and below the screen\n"
           "  --run-ms N           stop after N milliseconds (virtual with --headless;\n"
           "                       a headless run stops after 600000 by default)\n"
           "  --input FILE         timed input events, one per line: TIME_MS EVENT ARGS\n"
           "  --screenshot FILE    write the screen as PNG at exit\n"
           "  --dump-state FILE    write variables, script position and a hash of the\n"
           "                       screen as JSON at exit\n"
           "  --dump-at MS[,MS...] with --headless and --dump-state: also dump at these\n"
           "                       times, to FILE with the time before its extension\n"
           "  --screenshot-at MS[,MS...]\n"
           "                       with --headless and --screenshot: also write the\n"
           "                       screen at these times, named the same way\n"
           "  --autoplay           play the game to its end without input (auto mode;\n"
           "                       at top speed with --headless)\n"
           "  --autoplay-seed N    the number that picks the choices (default 0: always\n"
           "                       the first)\n";
}

// Returns nothing and sets `error` at the first problem. --help does not end the parsing, so a bad
// option beside it is still an error. When an option with a single value is repeated, the last one
// counts; the lists of times grow instead.
std::optional<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& args,
                                                   std::string& error) {
    CommandLineOptions options;
    bool haveGame = false;
    bool seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the argument after the option and moves `i` on, so the loop does not read it
        // again as an option. It is taken whatever it looks like: in "--run-ms --headless" the
        // second word becomes the value and then fails as a number. At the end of the arguments it
        // sets `error` and returns null.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--fullscreen") {
            options.fullScreen = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--developer") {
            options.developer = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--autoplay-seed") {
            const std::string* text = value("a number");
            if (!text) return std::nullopt;
            if (!ParseWhole(*text, options.autoplaySeed)) {
                error = "--autoplay-seed needs a whole number of 0 or more";
                return std::nullopt;
            }
            // Needed because a seed of 0 may be given explicitly, so the value alone cannot tell
            // whether the option was used.
            seedGiven = true;
        } else if (arg == "--window-scale") {
            const std::string* text = value("a number");
            if (!text) return std::nullopt;
            // ParsePositive rules out 0 and the second test 9 and above.
            if (!ParsePositive(*text, options.windowScale) || options.windowScale > 8) {
                error = "--window-scale needs a whole number from 1 to 8";
                return std::nullopt;
            }
        } else if (arg == "--run-ms") {
            const std::string* text = value("a number of milliseconds");
            if (!text) return std::nullopt;
            // Parsed into a local first, because runMs is optional and stays unset unless the
            // option is given with a good value.
            std::uint64_t ms = 0;
            if (!ParsePositive(*text, ms)) {
                error = "--run-ms needs a positive number of milliseconds";
                return std::nullopt;
            }
            options.runMs = ms;
        } else if (arg == "--dump-at" || arg == "--screenshot-at") {
            const std::string* text = value("milliseconds (MS[,MS...])");
            if (!text) return std::nullopt;
            auto& times = arg == "--dump-at" ? options.dumpAtMs : options.screenshotAtMs;
            if (!ParseTimes(*text, times)) {
                error = arg + " needs whole numbers of milliseconds separated by commas";
                return std::nullopt;
            }
        } else if (arg == "--save-dir" || arg == "--input" || arg == "--screenshot" ||
                   arg == "--dump-state") {
            const std::string* text = value("a file or folder");
            if (!text) return std::nullopt;
            // An empty name would quietly mean the default, or nothing.
            if (text->empty()) {
                error = arg + " needs a file or folder, not an empty name";
                return std::nullopt;
            }
            // Only the four names tested above get here, so the last case can only be
            // --dump-state. An option added to that test needs a case of its own here.
            auto& target = arg == "--save-dir"     ? options.saveFolder
                           : arg == "--input"      ? options.inputFile
                           : arg == "--screenshot" ? options.screenshotFile
                                                   : options.stateDumpFile;
            target = *text;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            // A lone "-" and an empty argument are not options and fall through to the game
            // folder. A folder whose name begins with a dash can be given as ./-name.
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (haveGame) {
            error = "only one game folder can be given";
            return std::nullopt;
        } else {
            options.gameFolder = arg;
            haveGame = true;
        }
    }
    if (seedGiven && !options.autoplay) {
        error = "--autoplay-seed needs --autoplay";
        return std::nullopt;
    }
    // One row for each timed option, so both go through the same checks. It refers to the lists in
    // `options` without copying them and is used only while those exist.
    struct TimedOption {
        const std::vector<std::uint64_t>& times;
        const char* name;
        bool fileGiven;
        const char* fileOption;
    };
    for (const TimedOption& timed :
         {TimedOption{options.dumpAtMs, "--dump-at", options.stateDumpFile.has_value(),
                      "--dump-state"},
          TimedOption{options.screenshotAtMs, "--screenshot-at", options.screenshotFile.has_value(),
                      "--screenshot"}}) {
        if (timed.times.empty()) continue;
        // Only the virtual clock can stop at a given time wherever the game is.
        if (!options.headless) {
            error = std::string(timed.name) + " needs --headless";
            return std::nullopt;
        }
        if (!timed.fileGiven) {
            error = std::string(timed.name) + " needs " + timed.fileOption + " FILE";
            return std::nullopt;
        }
        // Checking the latest time covers the earlier ones. With --run-ms 1000, a time of 1000 is
        // accepted, while 500,2000 is refused and the message names 2000. Without --run-ms there
        // is no limit to compare with here.
        if (options.runMs && timed.times.back() > *options.runMs) {
            error = std::string(timed.name) + " " + std::to_string(timed.times.back()) +
                    " lies after the end of the run (--run-ms " + std::to_string(*options.runMs) +
                    ")";
            return std::nullopt;
        }
    }
    if (options.autoplay && options.inputFile) {
        error = "--autoplay plays without an input file: give one of --autoplay and --input";
        return std::nullopt;
    }
    return options;
}

}  // namespace varnok
