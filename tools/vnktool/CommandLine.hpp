#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/format/ArchiveIndex.hpp"

namespace varnok::vnktool {

enum ExitStatus : int { kSuccess = 0, kBadInput = 1, kWrongUsage = 2 };

struct KnownOption {
    std::string_view name;  // "-o", "--layout"
    bool takesValue = true;
};

// The words of one command split into options and positional arguments.
// Options may stand anywhere; "--name=value" and "--name value" are the same;
// "--" ends the options so that file names starting with "-" can be given.
struct ParsedArguments {
    std::vector<std::string_view> positional;
    std::map<std::string_view, std::string_view> values;
    bool helpRequested = false;
    std::string error;  // a usage mistake, empty when the words were fine

    std::optional<std::string_view> Value(std::string_view option) const;
};

ParsedArguments ParseArguments(std::span<const std::string_view> words,
                               std::span<const KnownOption> options);

// Writes the full usage text.
void PrintUsage(std::ostream& out);

// Answers a request for help: the usage text on `out`; returns 0.
int ReportHelp(std::ostream& out);

// Reports a usage mistake with the usage line of the command; returns 2.
int ReportUsageError(std::ostream& err, std::string_view message, std::string_view commandUsage);

// Reports bad input; `message` starts with the file it is about. Returns 1.
int ReportBadInput(std::ostream& err, std::string_view message);

// "S" or "M" (either case).
std::optional<IndexLayout> ParseLayout(std::string_view word);
char LayoutLetter(IndexLayout layout);

// Reads an input file whole; a missing file, a folder or a read error gives
// nullopt and a message starting with the path.
std::optional<std::vector<std::uint8_t>> ReadInputFile(const std::filesystem::path& path,
                                                       std::string* error);

// Paths given on the command line are byte strings; these keep them so.
std::filesystem::path PathOf(std::string_view word);
std::string Quoted(std::string_view text);

}  // namespace varnok::vnktool
